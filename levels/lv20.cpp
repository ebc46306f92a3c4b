#include "levels/lv20.hpp"

#include "engine/assets/Registry.hpp"
#include "engine/core/Log.hpp"
#include "game/GameCtr.hpp"
#include "ui/PlayUI.hpp"

void lv20::CheckMouseUp() {
    // Each held piece says so in every frame it follows the finger.
    for (const auto& p : Puzzles)
        if (p.obj && p.selected) eng::log(" ==== Selected =====");
    DragBase::CheckMouseUp();
}

void lv20::Place(Objects& p, int k) {
    DragBase::Place(p, k); // no hint step: target, count, "Dung VI TRI"
    ++indexCheckMouse;
}

void lv20::LevelComplete() {
    if (ValueCorrect < curValueCorrect) return;
    eng::log("==========================WIN=====================");
    namespace gc = Ovrin::GameMng::GameCtr;
    namespace ui = Ovrin::GameMng::GameUICtr::PlayUIMng;
    if (gc::GameCtr::instance) gc::GameCtr::instance->_index += 1;
    ValueCorrect = 0;
    if (ui::PlayUI::instance) ui::PlayUI::instance->ShowWinWidgets();
}

void lv20::describe(eng::ComponentType<lv20>& t) {
    t.base<Ovrin::GameMng::DragManager::DragBase>().field("indexCheckMouse", &lv20::indexCheckMouse);
}
