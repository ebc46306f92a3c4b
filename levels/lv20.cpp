#include "levels/lv20.hpp"

#include "engine/assets/Registry.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "game/GameCtr.hpp"
#include "ui/PlayUI.hpp"

#include <cmath>

void lv20::CheckMouseUp() {
    const bool released = eng::Input::pointerReleased();
    for (auto& p : Puzzles) {
        if (!p.obj) continue;
        if (p.selected) {
            const glm::vec2 q = TouchWorld();
            p.obj->transform().setPosition(glm::vec2(q.x - p.posStartX + 0.3f, q.y - p.posStartY + 0.3f));
            eng::log(" ==== Selected =====");
        }
        if (!released) continue;
        if (p.istrue) {
            ReturnPiece(p);
        } else {
            if (p.objTarget) p.posTarget = glm::vec2(p.objTarget->transform().position());
            p.objDrag = glm::vec2(p.obj->transform().position());
            if (p.objTarget && std::fabs(p.objDrag.x - p.posTarget.x) <= 0.5f &&
                std::fabs(p.objDrag.y - p.posTarget.y) <= 0.5f) {
                p.objTarget->setActive(true);
                p.obj->setActive(false);
                p.istrue = true;
                ++ValueCorrect;
                ++indexCheckMouse;
                eng::log("Dung VI TRI");
            } else {
                ReturnPiece(p);
            }
        }
        p.selected = false;
    }
    LevelComplete();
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
    t.base<Ovrin::GameMng::DragManager::DragBase>()
        .field("indexCheckMouse", &lv20::indexCheckMouse);
}
