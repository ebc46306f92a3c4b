#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"

// Level 21, the nest: each egg fills its hollow; placing piece 0 hides `cicrle_3`,
// piece 1 `cicrle_1` and piece 2 `cicrle_2`.
class level21 : public Ovrin::GameMng::DragManager::StandardLevel {
  public:
    eng::Ref<eng::Node> cicrle_3;
    eng::Ref<eng::Node> cicrle_1;
    eng::Ref<eng::Node> cicrle_2;

    level21();
    static void describe(eng::ComponentType<level21>& t);

  protected:
    void HintHandOff(Objects& p) override;
};
