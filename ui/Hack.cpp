/*
 * Counts presses on a collider tagged "hack", turns the count into showing or hiding a panel, and
 * handles that panel's buttons. A press raises indexHack and sets isHack in onFrame; a release
 * runs CheckHack, which reads both. The level jump goes through PlayUI::GoToLevel, the same path
 * the next button takes.
 */
#include "ui/Hack.hpp"

#include "engine/assets/Registry.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Collider.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/DebugConsole.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/InputField.hpp"
#include "game/GameCtr.hpp"
#include "ui/PlayUI.hpp"

#include <string>

namespace Ovrin::GameMng::GameCtr {

using GameUICtr::PlayUIMng::PlayUI;

void Hack::onFirstFrame() {
    if (PosHack) transform().setPosition(PosHack->transform().position());
}

void Hack::onFrame() {
    if (eng::Input::pointerWentDown()) {
        const eng::Camera* cam = eng::Camera::main();
        if (!cam) return;
        const glm::vec2 world(cam->screenToWorld(eng::Input::pointerPosition()));
        const eng::BoxCollider2D* hit = eng::Physics2D::pointHit(scene(), world);
        if (!hit) return;
        if (hit->node().tag() == "hack") {
            isHack = true;
            ++indexHack;
        }
    }
    // A release anywhere runs the check; isHack keeps one that did not start on the spot from
    // opening the panel again.
    if (eng::Input::pointerReleased()) CheckHack();
}

void Hack::CheckHack() {
    // The third press makes indexHack 3, so its release opens the panel and clears isHack. Presses
    // 4 to 6 activate it again, and at 7 the other branch hides it and restarts the count at 0.
    if (indexHack >= 3 && indexHack <= 6 && isHack) {
        if (Poppup) Poppup->setActive(true);
        isHack = false;
    } else if (indexHack >= 7) {
        if (Poppup) Poppup->setActive(false);
        indexHack = 0;
    }
}

void Hack::_OnclikCheckHack() {
    if (!inputtext) return;
    // An empty optional means the text is no integer; a typed 0 is a value and is left to the
    // range check below.
    const std::optional<int> typed = inputtext->integerValue();
    if (!typed) {
        eng::log("Hack: '" + eng::Log::escape(inputtext->text) + "' is not a level number");
        return;
    }
    const int n = *typed;
    if (!PlayUI::instance || !GameCtr::instance) {
        eng::log("Hack: no play screen or game controller to jump with");
        return;
    }
    PlayUI& play = *PlayUI::instance;
    // The last level itself is accepted; a higher number is dropped without a log line.
    if (n > play.MaxLevel()) return;
    // Level 0 and below name no template and no question: jumping there would store a level
    // the next start cannot load.
    if (n < 1) {
        eng::log("Hack: level " + std::to_string(n) + " is below the first level; nothing loaded");
        return;
    }
    // The result can be ignored: on a failed load GoToLevel logs and puts the old level's state
    // back itself.
    play.GoToLevel(n);
}

void Hack::_OnclickRepoter() {
    if (Repoter) Repoter->setActive(true);
    eng::DebugConsole::show();
}

void Hack::describe(eng::ComponentType<Hack>& t) {
    t.field("inputtext", &Hack::inputtext)
        .field("Poppup", &Hack::Poppup)
        .field("Repoter", &Hack::Repoter)
        .field("PosHack", &Hack::PosHack)
        .method("_OnclikCheckHack", &Hack::_OnclikCheckHack)
        .method("_OnclickRepoter", &Hack::_OnclickRepoter);
}

} // namespace Ovrin::GameMng::GameCtr
