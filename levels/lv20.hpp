#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "drag/DragBase.hpp"

// Level 20, the suitcase: the framework's own layout and pick, two placements counted in
// `indexCheckMouse`, then the case (`Lv20_DragCase`) is dragged shut as the last step.
// No hint step and a plain win: the win image and the next button.
class lv20 : public Ovrin::GameMng::DragManager::DragBase {
public:
    int indexCheckMouse = 0;

    static void describe(eng::ComponentType<lv20>& t);

    void CheckMouseUp() override;
    void LevelComplete() override;

protected:
    void onFirstFrame() override {
        ScreenCam();
        loadPosStart();
    }
};
