#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Ref.hpp"

// Level 30: the top bun or the lettuce (either one; placing it removes both) fills the press
// (Objtaget_Drag); its handle (Drag_lv30) grows the burger; the burger (piece 2) turns the thin
// man into the happy fat one. No row: every piece keeps its template position.
class level30 : public Ovrin::GameMng::DragManager::StandardLevel {
public:
    int indexCheckMouse = 0; // placements made so far
    eng::Ref<eng::Node> Objtaget_Drag;
    eng::Ref<eng::Node> Object_finished;
    eng::Ref<eng::Node> Skeleton_fat_finished;
    eng::Ref<eng::Node> Skeleton_thin;

    level30();
    static void describe(eng::ComponentType<level30>& t);

    // Each piece has its own held scale: 1.2, 0.5 (the lettuce is drawn large) and 1.2.
    void CheckMouseDown() override;

protected:
    void onFirstFrame() override { loadPosStart(); }
    void Place(Objects& p, int k) override;
    void WinHook(int hook) override;
    glm::vec2 GrabAtCentre(int k) const override;
};
