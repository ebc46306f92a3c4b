/*
 * Turns a sideways drag into an uncovering step. Pointer-down stores the grip offset, each drag
 * step moves the node in x only, and both drag and release measure their threshold from the
 * startPos taken on the first frame. Crossing it during the drag starts the flight and hides the
 * picture of hint 0; the armed flags change hands only on release.
 */
#include "levels/level17_Drag.hpp"

#include "drag/DragBase.hpp"
#include "drag/Hint_Level.hpp"
#include "engine/assets/Registry.hpp"
#include "engine/tween/Tween.hpp"
#include "ui/GameUICtr.hpp"

using Ovrin::Script_Level::Hint_Level;

namespace {
glm::vec2 touchWorld() {
    return Ovrin::GameMng::DragManager::DragBase::TouchWorld();
}
} // namespace

void level17_Drag::onFirstFrame() {
    startPos = glm::vec2(transform().localPosition());
}

void level17_Drag::onFrame() {
    const float x = transform().localPosition().x;
    // The limits themselves count as outside, so x = 5.0 exactly already switches the cloud off.
    if (x <= -5.0f || x >= 5.0f) node().setActive(false);
}

void level17_Drag::onPointerDown() {
    const glm::vec2 t = touchWorld();
    const glm::vec3 local = transform().localPosition();
    // Keeps the cloud from jumping to the finger: touched at 1.2 while it sits at 1.0, deltaX is
    // 0.2, and a drag to 1.6 puts it at 1.4.
    deltaX = t.x - local.x;
    deltaY = t.y - local.y;
}

void level17_Drag::FlyTo(float x) {
    // Started again in every drag frame past the threshold; the last one carries it away.
    eng::tween::move(node(), glm::vec3(x, transform().localPosition().y, 0.0f), cycleLenght);
    if (RainBow) RainBow->setEnabled(true);
    if (Hint_Level::instance)
        if (auto* h = Hint_Level::instance->hintAt(0); h && h->Hint) h->Hint->setActive(false);
}

void level17_Drag::onPointerDrag() {
    const glm::vec2 t = touchWorld();
    const glm::vec3 local = transform().localPosition();
    transform().setLocalPosition(glm::vec3(t.x - deltaX, local.y, local.z));
    const float x = transform().localPosition().x;
    // Strict on both sides: from a start at 0, an x of 0.5 still follows the finger and 0.6 sends
    // it off.
    if (x > startPos.x + 0.5f)
        FlyTo(speed);
    else if (x < startPos.x - 0.5f)
        FlyTo(-speed);
}

void level17_Drag::onPointerUp() {
    const float x = transform().localPosition().x;
    // A release within half a unit of the start hands nothing on, so hint 0 stays armed.
    if (!(x > startPos.x + 0.5f || x < startPos.x - 0.5f)) return;
    if (RainBow) RainBow->setEnabled(true);
    if (Hint_Level::instance) {
        Hint_Level& hints = *Hint_Level::instance;
        if (auto* h = hints.hintAt(0)) h->isOnclickHint = false;
        if (auto* h = hints.hintAt(1)) h->isOnclickHint = true;
        for (auto& c : hints.obj_collider)
            if (c.box) c.box->setEnabled(true);
    }
    if (Ovrin::GameMng::GameUICtr::GameUICtr::instance)
        Ovrin::GameMng::GameUICtr::GameUICtr::instance->isRewardHint = true;
}

void level17_Drag::describe(eng::ComponentType<level17_Drag>& t) {
    t.field("startPos", &level17_Drag::startPos)
        .field("deltaX", &level17_Drag::deltaX)
        .field("deltaY", &level17_Drag::deltaY)
        .field("speed", &level17_Drag::speed)
        .field("cycleLenght", &level17_Drag::cycleLenght)
        .field("RainBow", &level17_Drag::RainBow);
}
