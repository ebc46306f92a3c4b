/*
 * Plays the tracks in a ring and keeps the switch, its icons and its stored value in step.
 * indexHitory is the slot (0 to 4) last started, indexClip the slot due next, and ischeck stops
 * onFrame from advancing while paused. The first frame loads the switch before playMusic reads it;
 * after that onFrame starts the next track once no source is playing.
 */
#include "audio/Music.hpp"

#include "engine/assets/Registry.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Image.hpp"
#include "game/Variables.hpp"

namespace Ovrin::GameMng::GameUICtr::SoundMng {

void Music::onCreate() {
    // The first instance stays registered; a later one has its node destroyed.
    if (!instanceMusic) instanceMusic = eng::Ref<Music>(this);
    else if (instanceMusic.get() != this) scene().destroy(node());
    UpdateBtnIconMusic();
}

void Music::onFirstFrame() {
    CheckMusic();
    playMusic();
}

eng::AudioSource* Music::source(int track) const {
    const eng::Ref<eng::AudioSource>* all[] = {&_audio1, &_audio2, &_audio3, &_audio4, &_audio5};
    return track >= 1 && track <= 5 ? all[track - 1]->get() : nullptr;
}

std::shared_ptr<const eng::AudioClip> Music::clip(int track) const {
    const std::shared_ptr<const eng::AudioClip>* all[] = {&clip1, &clip2, &clip3, &clip4, &clip5};
    return track >= 1 && track <= 5 ? *all[track - 1] : nullptr;
}

void Music::onFrame() {
    if (ischeck) return;
    for (int t = 1; t <= 5; ++t)
        if (auto* s = source(t); s && s->isPlaying()) return;
    const int i = indexClip;
    if (i < 0 || i > 4) return;
    // Keeps a game that starts muted silent: playMusic returned early, so ischeck is still false
    // and both indexes are still 0.
    if (indexHitory == i) return;
    for (int t = 1; t <= 5; ++t)
        if (t != i + 1)
            if (auto* s = source(t)) s->setClip(nullptr);
    if (auto* s = source(i + 1)) {
        s->setClip(clip(i + 1));
        s->play();
    }
    // After slot 3 (track 4) ends, i is 4: track 5 starts, indexHitory becomes 4 and indexClip
    // wraps to 0.
    indexHitory = i;
    indexClip = i < 4 ? i + 1 : 0;
}

void Music::playMusic() {
    if (isMutedMusic) return;
    ischeck = false;
    indexClip = indexHitory;
    if (indexHitory < 0 || indexHitory > 4) return;
    // Slots count from 0 and tracks from 1. Muted during track 3, indexHitory is 2, so track 3
    // plays again and slot 3 is due next.
    const int k = indexHitory + 1;
    if (auto* s = source(k)) {
        s->setClip(clip(k));
        s->play();
    }
    indexClip = k == 5 ? 0 : indexHitory + 1;
}

void Music::PauseMusic() {
    // Acts only once the switch is already off, so callers flip isMutedMusic first. Without
    // ischeck, onFrame would take the paused sources for a finished track and start another.
    if (!isMutedMusic) return;
    ischeck = true;
    for (int t = 1; t <= 5; ++t)
        if (auto* s = source(t)) s->pause();
}

void Music::_OnclickBtnMusic() {
    isMutedMusic = !isMutedMusic;
    UpdateBtnIconMusic();
    if (isMutedMusic) PauseMusic();
    else playMusic(); // the track that was playing starts again
    SaveMusic();
}

void Music::CheckMusic() {
    if (!Variables::HasKey("isMutedMusic")) Variables::IsMutedMusic(0);
    LoadMusic();
    UpdateBtnIconMusic();
}

void Music::UpdateBtnIconMusic() {
    if (MusicOn) MusicOn->setEnabled(!isMutedMusic);
    if (MusicOff) MusicOff->setEnabled(isMutedMusic);
}

// Only a stored 1 means muted; any other value leaves the music on.
void Music::LoadMusic() { isMutedMusic = Variables::IsMutedMusic() == 1; }
void Music::SaveMusic() { Variables::IsMutedMusic(isMutedMusic ? 1 : 0); }

void Music::describe(eng::ComponentType<Music>& t) {
    t.field("isMutedMusic", &Music::isMutedMusic)
        .field("MusicOn", &Music::MusicOn)
        .field("MusicOff", &Music::MusicOff)
        .field("_audio1", &Music::_audio1)
        .field("_audio2", &Music::_audio2)
        .field("_audio3", &Music::_audio3)
        .field("_audio4", &Music::_audio4)
        .field("_audio5", &Music::_audio5)
        .field("clip1", &Music::clip1)
        .field("clip2", &Music::clip2)
        .field("clip3", &Music::clip3)
        .field("clip4", &Music::clip4)
        .field("clip5", &Music::clip5)
        .method("_OnclickBtnMusic", &Music::_OnclickBtnMusic);
}

} // namespace Ovrin::GameMng::GameUICtr::SoundMng
