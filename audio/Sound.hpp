#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"

#include <memory>

namespace eng {
class AudioSource;
class Image;
} // namespace eng

namespace Ovrin::GameMng::GameUICtr::SoundMng {
// The button click and the sound-effects switch (true = off), stored as "isMutedSound".
class Sound : public eng::Component {
public:
    // Its base, template fields and bindable methods.
    static void describe(eng::ComponentType<Sound>& t);

    static inline eng::Ref<Sound> instanceSound;
    bool isMutedSound = false;
    eng::Ref<eng::Image> SoundOn;
    eng::Ref<eng::Image> SoundOff;
    std::shared_ptr<const eng::AudioClip> _audioClip;
    eng::Ref<eng::AudioSource> _audioSource;

    void playSound();
    void PauseSound();
    void _OnclickBtnSound();
    void CheckSound();
    void UpdateBtnIconSound();
    void _CheckOnclickBtnSound();
    void LoadSound();
    void SaveSound();

protected:
    void onCreate() override;
    void onFirstFrame() override;
};

} // namespace Ovrin::GameMng::GameUICtr::SoundMng
