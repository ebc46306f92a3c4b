#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"

// Level 18, the cake: the template locks the top layer and the cherry (preset as placed);
// the bottom layer unlocks the top layer and the top layer the cherry, so the cake is
// built from the bottom up.
class level18 : public Ovrin::GameMng::DragManager::StandardLevel {
  public:
    level18();
    static void describe(eng::ComponentType<level18>& t);

  protected:
    void HintHandOff(Objects& p) override;
};
