/*
 * Handles the play screen's buttons by forwarding each press to another component and, for most of
 * them, playing the click sound. Those components are reached through shared references that are
 * tested before use, so a scene lacking one skips that step. isRewardHint ties the hint presses to
 * the level: the first frame and a level change arm it, a press spends it, and the ad's callback
 * leads on to the hint. The win effect stands apart: one method spawns the particles and keeps a
 * reference with which another can remove them early.
 */
#include "ui/GameUICtr.hpp"

#include "audio/Sound.hpp"
#include "audio/SoundMng.hpp"
#include "engine/assets/Registry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "game/Single.hpp"
#include "services/Mav_Interface.hpp"
#include "ui/HintUI.hpp"
#include "ui/PlayUI.hpp"

namespace Ovrin::GameMng::GameUICtr {

using SoundMng::Sound;

void GameUICtr::onCreate() { snapfit::registerOrDestroySelf(instance, *this); }

void GameUICtr::_OnClickBtnNext() {
    // A failed load ends the handler, click included.
    if (PlayUIMng::PlayUI::instance && !PlayUIMng::PlayUI::instance->NextLevel()) return;
    // Also reached when NextLevel only opened the coming-soon popup, because that counts as
    // success.
    if (Sound::instanceSound) Sound::instanceSound->playSound();
}

void GameUICtr::OnParticleEffect() {
    const glm::vec3 at = Particle_Pos ? Particle_Pos->transform().position() : glm::vec3(0.0f);
    eng::Ref<eng::Node> made = Particle.instantiate(nullptr, false);
    if (!made) return;
    made->transform().setPosition(at);
    made->transform().setLocalEulerAngles(glm::vec3(0.0f));
    Particle_Spawn = made;
    // The delayed removal clears the copy even if DestroyPar is never called. Particle_Spawn holds
    // just the newest copy, so an earlier one goes by its own delay.
    scene().destroy(*made, 5.0f);
}

void GameUICtr::DestroyPar() {
    if (Particle_Spawn) scene().destroyNow(*Particle_Spawn);
}

void GameUICtr::_OnclickBtnHint() {
    // One press per arming: PlayUI::GoToLevel sets the flag again for the next level.
    if (!isRewardHint) return;
    if (Mav_Interface::current) {
        // The callback keeps a Ref and tests it when it runs, rather than relying on a raw this
        // that could be gone by then.
        eng::Ref<GameUICtr> self(this);
        Mav_Interface::current->ShowRewardAds([self] {
            if (self) self->CallbackRewardSuccess();
        }, "hint", 0);
    } else {
        eng::log("hint: no service facade in the scene");
    }
    isRewardHint = false;
    if (Sound::instanceSound) Sound::instanceSound->playSound();
}

void GameUICtr::CallbackRewardSuccess() {
    // The hint component is looked up when the reward arrives, so the reward goes to the level
    // live at that moment.
    if (PlayUIMng::HintUI::current) PlayUIMng::HintUI::current->_OnclickHint();
}

void GameUICtr::_OnclickBtnSound() {
    if (SoundMng::SoundMng::instance) SoundMng::SoundMng::instance->_BtnSound();
}

void GameUICtr::_OnclickBtnMusic() {
    if (SoundMng::SoundMng::instance) SoundMng::SoundMng::instance->_BtnMusic();
    if (Sound::instanceSound) Sound::instanceSound->playSound();
}

void GameUICtr::_OnclickBtnVibration() {
    if (SoundMng::SoundMng::instance) SoundMng::SoundMng::instance->_btnVibration();
    if (Sound::instanceSound) Sound::instanceSound->playSound();
}

void GameUICtr::describe(eng::ComponentType<GameUICtr>& t) {
    t.field("PlayUI", &GameUICtr::PlayUI)
        .field("SoundUI", &GameUICtr::SoundUI)
        .field("MusicUI", &GameUICtr::MusicUI)
        .field("Particle", &GameUICtr::Particle)
        .field("Particle_Pos", &GameUICtr::Particle_Pos)
        .method("_OnClickBtnNext", &GameUICtr::_OnClickBtnNext)
        .method("DestroyPar", &GameUICtr::DestroyPar)
        .method("_OnclickBtnHint", &GameUICtr::_OnclickBtnHint)
        .method("_OnclickBtnSound", &GameUICtr::_OnclickBtnSound)
        .method("_OnclickBtnMusic", &GameUICtr::_OnclickBtnMusic)
        .method("_OnclickBtnVibration", &GameUICtr::_OnclickBtnVibration);
}

} // namespace Ovrin::GameMng::GameUICtr
