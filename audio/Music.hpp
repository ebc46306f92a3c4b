#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"

#include <array>
#include <memory>

namespace eng {
class AudioSource;
class Image;
} // namespace eng

namespace Ovrin::GameMng::GameUICtr::SoundMng {
// Background music: five tracks in turn, each on its own source; the music switch
// (true = off) is stored as "isMutedMusic".
class Music : public eng::Component {
public:
    // Its base, template fields and bindable methods.
    static void describe(eng::ComponentType<Music>& t);

    static inline eng::Ref<Music> instanceMusic;
    bool isMutedMusic = false;
    eng::Ref<eng::Image> MusicOn;
    eng::Ref<eng::Image> MusicOff;
    eng::Ref<eng::AudioSource> _audio1, _audio2, _audio3, _audio4, _audio5;
    std::shared_ptr<const eng::AudioClip> clip1, clip2, clip3, clip4, clip5;
    int indexClip = 0;
    int indexHitory = 0;
    bool ischeck = false;

    void _OnclickBtnMusic();
    void playMusic();
    void PauseMusic();
    void CheckMusic();
    void UpdateBtnIconMusic();
    void LoadMusic();
    void SaveMusic();
    void _CheckOnclickBtnMusic() {}

protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    eng::AudioSource* source(int track) const; // track 1..5
    std::shared_ptr<const eng::AudioClip> clip(int track) const;
};

} // namespace Ovrin::GameMng::GameUICtr::SoundMng
