/*
 * Plays the click sound and applies the effects switch, passing its state on to Sound_Win when
 * that exists. A press flips isMutedSound first, since playSound and PauseSound each test it, then
 * updates the icons and stores the new value.
 */
#include "audio/Sound.hpp"

#include "audio/Sound_Win.hpp"
#include "engine/assets/Registry.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/ui/Image.hpp"
#include "game/Single.hpp"
#include "game/Variables.hpp"

namespace Ovrin::GameMng::GameUICtr::SoundMng {

void Sound::onCreate() { snapfit::registerOrDestroySelf(instanceSound, *this); }

void Sound::onFirstFrame() {
    // Runs before the stored switch is loaded, so with the field still false the source gets its
    // clip even if the player had muted sound. Swapped with CheckSound, a muted start would leave
    // the source without the clip for the click on switching back on.
    _CheckOnclickBtnSound();
    CheckSound();
    // Needs the loaded switch, so it follows CheckSound.
    if (Sound_Win::SoundWin) Sound_Win::SoundWin->CheckSoundWin(isMutedSound);
}

void Sound::playSound() {
    if (!isMutedSound && _audioSource) _audioSource->play();
}

void Sound::PauseSound() {
    if (isMutedSound && _audioSource) _audioSource->stop();
}

void Sound::_OnclickBtnSound() {
    isMutedSound = !isMutedSound;
    UpdateBtnIconSound();
    if (isMutedSound) {
        PauseSound();
        if (Sound_Win::SoundWin) Sound_Win::SoundWin->PauseSoundWin(true); // win and clap stop too
    } else {
        playSound(); // switching on is confirmed by a click
    }
    SaveSound();
}

void Sound::CheckSound() {
    // Stores "on" at the first run, so LoadSound finds a value.
    if (!Variables::HasKey("isMutedSound")) Variables::IsMutedSound(0);
    LoadSound();
    UpdateBtnIconSound();
}

void Sound::UpdateBtnIconSound() {
    if (SoundOn) SoundOn->setEnabled(!isMutedSound);
    if (SoundOff) SoundOff->setEnabled(isMutedSound);
}

void Sound::_CheckOnclickBtnSound() {
    if (!isMutedSound && _audioSource) _audioSource->setClip(_audioClip);
}

void Sound::LoadSound() { isMutedSound = Variables::IsMutedSound() == 1; }
void Sound::SaveSound() { Variables::IsMutedSound(isMutedSound ? 1 : 0); }

void Sound::describe(eng::ComponentType<Sound>& t) {
    t.field("isMutedSound", &Sound::isMutedSound)
        .field("SoundOn", &Sound::SoundOn)
        .field("SoundOff", &Sound::SoundOff)
        .field("_audioClip", &Sound::_audioClip)
        .field("_audioSource", &Sound::_audioSource)
        .method("_OnclickBtnSound", &Sound::_OnclickBtnSound);
}

} // namespace Ovrin::GameMng::GameUICtr::SoundMng
