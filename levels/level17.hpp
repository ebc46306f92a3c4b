#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"

// Level 17, the sad sun: the rainbow (piece 0) waits in the picture behind the rain cloud
// (`level17_Drag`); the other pieces share the row. Any placement cheers the sun up by
// hiding its sad face (`eye`).
class level17 : public Ovrin::GameMng::DragManager::StandardLevel {
  public:
    eng::Ref<eng::Node> eye;

    level17();
    static void describe(eng::ComponentType<level17>& t);

    void CheckMouseDown() override;

  protected:
    void Place(Objects& p, int k) override;
    glm::vec2 GrabAtCentre(int k) const override;
};
