#include "levels/Drag_lv27.hpp"

#include "drag/Hint_Level.hpp"
#include "engine/assets/Registry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Node.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tween.hpp"
#include "levels/level27.hpp"

using Ovrin::Script_Level::Hint_Level;

void Drag_lv27::describe(eng::ComponentType<Drag_lv27>& t) {
    t.field("startPos", &Drag_lv27::startPos)
        .field("NewPos", &Drag_lv27::NewPos)
        .field("lv27", &Drag_lv27::lv27)
        .field("AnimWater", &Drag_lv27::AnimWater)
        .field("isCheckRotate", &Drag_lv27::isCheckRotate)
        .field("rotationDuration", &Drag_lv27::rotationDuration)
        .field("rotationEase", &Drag_lv27::rotationEase)
        .field("Rotation", &Drag_lv27::Rotation)
        .field("speed", &Drag_lv27::speed)
        .method("Rotate", &Drag_lv27::Rotate);
}

// NOTE: the tap belongs to its level, and a level is loaded before the one it replaces goes,
// so the newest tap takes the registration instead of destroying itself: reloading level 27
// over itself would otherwise leave a level that can never be won.
void Drag_lv27::onCreate() { instance = eng::Ref<Drag_lv27>(this); }

glm::vec2 Drag_lv27::TouchWorld() {
    const eng::Camera* cam = eng::Camera::main();
    return cam ? glm::vec2(cam->screenToWorld(eng::Input::pointerPosition())) : glm::vec2(0.0f);
}

void Drag_lv27::onPointerDown() { NewPos = TouchWorld(); }

void Drag_lv27::onPointerDrag() {
    startPos = TouchWorld();
    startRoutine(CheckPosMosuse());
}

eng::Routine Drag_lv27::CheckPosMosuse() {
    co_await eng::wait(0.2f);
    level27* lv = lv27 ? lv27->getComponent<level27>() : nullptr;
    if (!lv) co_return;
    // The drag goes on after the turn (a pressed collider keeps its drag), so the turn is
    // guarded by its own flag as well as by the distance.
    if (isCheckRotate || lv->indexCheckMouse <= 1 || glm::distance(NewPos, startPos) <= 0.05f) co_return;
    isCheckRotate = true;
    eng::log("==============Xoay============");
    Rotate();
    eng::log("===================Hint 3===========");
    if (Hint_Level::instance)
        if (auto* h = Hint_Level::instance->hintAt(2)) {
            h->isOnclickHint = false;
            if (h->Hint) h->Hint->setActive(false);
        }
    lv->OnCollider();
    NewPos = startPos;
    lv->ValueCorrect += 1;
    if (AnimWater) AnimWater->setActive(true);
    if (auto* box = node().getComponent<eng::BoxCollider2D>()) box->setEnabled(false);
    startRoutine(CheckLevelComplete());
}

eng::Routine Drag_lv27::CheckLevelComplete() {
    co_await eng::wait(0.3f);
    if (level27* lv = lv27 ? lv27->getComponent<level27>() : nullptr) lv->LevelComplete();
}

void Drag_lv27::Rotate() {
    eng::tween::rotate(node(), {0.0f, 0.0f, 180.0f}, rotationDuration, rotationEase, eng::RotateMode::Fast)
        .from(glm::vec3(0.0f));
}
