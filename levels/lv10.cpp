/*
 * Replaces the standard first frame, placement and win with shorter ones. Place hides the plug,
 * shows the cable once and raises the count; LevelComplete then tests that count, swaps the
 * screens, moves the level number on and shows the win widgets.
 */
#include "levels/lv10.hpp"

#include "engine/assets/Registry.hpp"
#include "engine/core/Log.hpp"
#include "game/GameCtr.hpp"
#include "ui/PlayUI.hpp"

using Ovrin::GameMng::DragManager::LevelTable;

namespace {
LevelTable lvTenTable() {
    LevelTable t;
    t.row = LevelTable::Row::QuarterRow;
    t.useFrameworkPick();
    t.hintHandOff = LevelTable::HintHandOff::None;
    return t;
}
} // namespace

lv10::lv10() : StandardLevel(lvTenTable()) {}

void lv10::onFirstFrame() {
    if (Sprite_Charger) Sprite_Charger->setActive(false);
    ScreenCam();
    loadPosStart();
}

void lv10::Place(Objects& p, int) {
    p.obj->setActive(false); // the cable shows the plug in place; its target is not shown
    p.istrue = true;
    // ischarger is set only when the cable node exists, and it keeps later placements from moving
    // the cable.
    if (!ischarger && Sprite_Charger) {
        Sprite_Charger->setActive(true);
        ischarger = true;
        if (auto* first = Piece(0); first && first->obj) {
            const glm::vec3 at = first->obj->transform().localPosition();
            // Local coordinates are copied as they are, so the cable lands on the plug only if
            // both nodes share a parent space.
            Sprite_Charger->transform().setLocalPosition(glm::vec3(at.x, at.y, 0.0f));
        }
    }
    ++ValueCorrect;
    eng::log("Dung VI TRI");
}

void lv10::LevelComplete() {
    if (ValueCorrect < curValueCorrect) return;
    namespace gc = Ovrin::GameMng::GameCtr;
    namespace ui = Ovrin::GameMng::GameUICtr::PlayUIMng;
    eng::log("==========================WIN=====================");
    if (sprite_Obj_unfinished) sprite_Obj_unfinished->setActive(false);
    if (Sprite_obj_finished) Sprite_obj_finished->setActive(true);
    if (gc::GameCtr::instance) {
        gc::GameCtr::instance->_index += 1;
        // Without this the next level would open under this level's question.
        gc::GameCtr::instance->UpdateTextLocalize();
    }
    // With the count back at 0, a later call stops at the test above, as long as curValueCorrect
    // is above 0.
    ValueCorrect = 0;
    if (ui::PlayUI::instance) {
        ui::PlayUI::instance->ShowWinImage();
        ui::PlayUI::instance->ShowNextButton();
    }
}

void lv10::describe(eng::ComponentType<lv10>& t) {
    t.base<Ovrin::GameMng::DragManager::StandardLevel>()
        .field("Sprite_Charger", &lv10::Sprite_Charger)
        .field("sprite_Obj_unfinished", &lv10::sprite_Obj_unfinished)
        .field("Sprite_obj_finished", &lv10::Sprite_obj_finished)
        .field("ischarger", &lv10::ischarger);
}
