#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"

// Level 10, the phone: one plug, no targets and no hints. The first placement shows the
// charger cable where piece 0 lies; the win swaps the empty screen for the full one and
// shows the win image and the next button, with no particles, sound or vibration.
class lv10 : public Ovrin::GameMng::DragManager::StandardLevel {
public:
    lv10();
    static void describe(eng::ComponentType<lv10>& t);

    eng::Ref<eng::Node> Sprite_Charger;
    eng::Ref<eng::Node> sprite_Obj_unfinished;
    eng::Ref<eng::Node> Sprite_obj_finished;
    bool ischarger = false;

    // The framework's own pick: held at scale 1, grabbed half a unit right of the touch.
    void CheckMouseDown() override { DragBase::CheckMouseDown(); }
    void LevelComplete() override;

protected:
    glm::vec2 GrabAtCentre(int k) const override { return DragBase::GrabAtCentre(k); }
    void onFirstFrame() override;
    void Place(Objects& p, int k) override;
};
