#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/input/Collider.hpp"
#include "engine/tween/Ease.hpp"

#include <glm/glm.hpp>

// Level 27's tap: dragged by its own collider after the two placements, it turns half a
// circle, the water flows (AnimWater), and 0.3 s later the level's win check runs.
class Drag_lv27 : public eng::Component, public eng::PointerHandler {
public:
    static inline eng::Ref<Drag_lv27> instance;

    glm::vec2 startPos{0.0f}; // the touch while dragged
    glm::vec2 NewPos{0.0f};   // the touch where it began
    eng::Ref<eng::Node> lv27; // carries the level27 script
    eng::Ref<eng::Node> AnimWater;
    bool isCheckRotate = false; // set when the turn starts; it turns once

    static void describe(eng::ComponentType<Drag_lv27>& t);

    void Rotate();

protected:
    void onCreate() override;
    void onPointerDown() override;
    void onPointerDrag() override;

private:
    eng::Routine CheckPosMosuse();
    eng::Routine CheckLevelComplete();
    static glm::vec2 TouchWorld();

    float rotationDuration = 0.5f;
    eng::Ease rotationEase;
    float Rotation = 0.0f; // not read
    float speed = 10.0f;   // not read
};
