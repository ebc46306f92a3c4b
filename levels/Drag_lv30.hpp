#pragma once
#include "drag/DragEventLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"

// Level 30's press handle: it only goes down, and never back above its lowest point so far;
// each step down grows the burger. Let go at the bottom, the press opens on the finished burger.
class Drag_lv30 : public Ovrin::GameMng::DragManager::DragEventLevel {
public:
    float minPos = -1.0f;          // the handle's lowest local y
    eng::Ref<eng::Node> Hamburger; // grows while the handle goes down
    eng::Ref<eng::Node> Hamburger_Finished;
    eng::Ref<eng::Node> level_30; // carries the level30 script

    static void describe(eng::ComponentType<Drag_lv30>& t);

    void OnTouchDrag() override { CheckDrag(); }
    void OnTouchEnd() override;
    void CheckDrag();
};
