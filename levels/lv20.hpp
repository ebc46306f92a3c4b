#pragma once
#include "drag/DragBase.hpp"
#include "engine/assets/RegistryFwd.hpp"

// Level 20, the suitcase: the framework's own table (quarter row, pick at scale 1 with +0.5 in
// x, tolerance 0.5); two placements counted in `indexCheckMouse`, then the case
// (`Lv20_DragCase`) is dragged shut as the last step. No hint step and a plain win: the win
// image and the next button.
class lv20 : public Ovrin::GameMng::DragManager::DragBase {
  public:
    int indexCheckMouse = 0;

    static void describe(eng::ComponentType<lv20>& t);

    void CheckMouseUp() override;
    void LevelComplete() override;

  protected:
    void Place(Objects& p, int k) override;
    void AfterPass() override { LevelComplete(); }
    void onFirstFrame() override {
        ScreenCam();
        loadPosStart();
    }
};
