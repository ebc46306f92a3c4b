/*
 * Plays a win sound together with a clap. CheckSoundWin loads or clears the clips, and
 * PlaySoundWin then starts whatever is loaded. In each method isturnOff is true when effects are
 * off.
 */
#include "audio/Sound_Win.hpp"

#include "engine/assets/Registry.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Random.hpp"
#include "game/Single.hpp"

void Sound_Win::onCreate() { snapfit::registerOrDestroySelf(SoundWin, *this); }

void Sound_Win::CheckSoundWin(bool isturnOff) {
    if (isturnOff) {
        if (_audio) _audio->setClip(nullptr);
        if (_audioClap) _audioClap->setClip(nullptr);
        return;
    }
    if (_audio) _audio->setClip(_clipWin);
    // The clap is drawn here, not in PlaySoundWin, so repeated plays keep the same one until the
    // next draw.
    randomClipClap();
}

void Sound_Win::PlaySoundWin(bool isturnOff) {
    if (isturnOff) return;
    if (_audio) _audio->play();
    if (_audioClap) _audioClap->play();
}

void Sound_Win::PauseSoundWin(bool isturnOff) {
    // The reverse of PlaySoundWin's test: false leaves the sounds running.
    if (!isturnOff) return;
    if (_audio) _audio->stop();
    if (_audioClap) _audioClap->stop();
}

void Sound_Win::randomClipClap() {
    const int k = eng::Random::range(1, 4);
    indexclipClap = k;
    if (!_audioClap) return;
    // A k of 1 or 2 picks that clap; anything else picks _clipClap3.
    _audioClap->setClip(k == 1 ? _clipClap1 : k == 2 ? _clipClap2 : _clipClap3);
}

void Sound_Win::describe(eng::ComponentType<Sound_Win>& t) {
    t.field("_audio", &Sound_Win::_audio)
        .field("_clipWin", &Sound_Win::_clipWin)
        .field("_audioClap", &Sound_Win::_audioClap)
        .field("_clipClap1", &Sound_Win::_clipClap1)
        .field("_clipClap2", &Sound_Win::_clipClap2)
        .field("_clipClap3", &Sound_Win::_clipClap3);
}
