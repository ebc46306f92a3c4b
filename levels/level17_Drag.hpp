#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Node.hpp"
#include "engine/input/Collider.hpp"

#include <glm/glm.hpp>

// Level 17's rain cloud: the player slides it sideways; pushed more than half a unit from
// where it started, it flies off to x = ±`speed`, uncovers the rainbow (`RainBow`, its
// collider) and hands the hint on from the cloud (record 0) to the rainbow (record 1).
class level17_Drag : public eng::Component, public eng::PointerHandler {
  public:
    glm::vec2 startPos{0.0f};
    float deltaX = 0.0f;
    float deltaY = 0.0f;
    float speed = 0.0f;
    float cycleLenght = 0.0f;
    eng::Ref<eng::BoxCollider2D> RainBow;

    static void describe(eng::ComponentType<level17_Drag>& t);

    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;

  protected:
    void onFirstFrame() override;
    void onFrame() override;

  private:
    void FlyTo(float x);
};
