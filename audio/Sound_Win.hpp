#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"

#include <memory>

namespace eng {
class AudioSource;
}

// The two sounds of a won level: the win clip and one of three claps, together.
class Sound_Win : public eng::Component {
public:
    // Its base, template fields and bindable methods.
    static void describe(eng::ComponentType<Sound_Win>& t);

    static inline eng::Ref<Sound_Win> SoundWin;
    eng::Ref<eng::AudioSource> _audio;
    std::shared_ptr<const eng::AudioClip> _clipWin;
    eng::Ref<eng::AudioSource> _audioClap;
    std::shared_ptr<const eng::AudioClip> _clipClap1;
    std::shared_ptr<const eng::AudioClip> _clipClap2;
    std::shared_ptr<const eng::AudioClip> _clipClap3;
    int indexclipClap = 0;

    void CheckSoundWin(bool isturnOff);
    void PlaySoundWin(bool isturnOff);
    void PauseSoundWin(bool isturnOff);
    void randomClipClap();

protected:
    void onCreate() override;
};
