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

    void LevelComplete() override;

protected:
    void onFirstFrame() override;
    void Place(Objects& p, int k) override;
};
