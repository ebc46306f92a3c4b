#include "levels/Lv20_DragCase.hpp"

#include "drag/DragBase.hpp"
#include "engine/assets/Registry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "levels/lv20.hpp"

namespace {
glm::vec2 touchWorld() {
    return Ovrin::GameMng::DragManager::DragBase::TouchWorld();
}
} // namespace

// A second case in the same level is a duplicate and goes. One left over from another level
// is not: a level is loaded before the one it replaces is destroyed, so loading level 20 again
// would otherwise leave the new level without its case. The newest level takes the registration.
void Lv20_DragCase::onCreate() {
    if (instance && instance.get() != this && instance->lv20 == lv20 && !instance->node().pendingDestroy()) {
        scene().destroy(node());
        return;
    }
    instance = eng::Ref<Lv20_DragCase>(this);
}

void Lv20_DragCase::onPointerDown() {
    NewPos = touchWorld();
}

void Lv20_DragCase::onPointerDrag() {
    StartPos = touchWorld();
    startRoutine(CheckPosMosuse());
}

eng::Routine Lv20_DragCase::CheckPosMosuse() {
    co_await eng::wait(0.2f);
    ::lv20* script = lv20 ? lv20->getComponent<::lv20>() : nullptr;
    if (!script) co_return;
    // Drag events keep coming after the case is shut; a shut case counts nothing more.
    auto* box = node().getComponent<eng::BoxCollider2D>();
    if (box && !box->enabled()) co_return;
    if (script->indexCheckMouse >= 2 && glm::distance(NewPos, StartPos) > 0.05f) {
        eng::log("==============Xoay============");
        NewPos = StartPos;
        script->ValueCorrect += 1;
        script->LevelComplete();
        if (box) box->setEnabled(false);
        if (CaseOpen) CaseOpen->setActive(false);
        if (CaseClosed) CaseClosed->setActive(true);
    }
}

void Lv20_DragCase::describe(eng::ComponentType<Lv20_DragCase>& t) {
    t.field("StartPos", &Lv20_DragCase::StartPos)
        .field("NewPos", &Lv20_DragCase::NewPos)
        .field("lv20", &Lv20_DragCase::lv20)
        .field("CaseOpen", &Lv20_DragCase::CaseOpen)
        .field("CaseClosed", &Lv20_DragCase::CaseClosed);
}
