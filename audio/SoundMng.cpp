#include "audio/SoundMng.hpp"

#include "audio/Sound.hpp"
#include "audio/Vibration.hpp"
#include "engine/core/Log.hpp"
#include "game/Single.hpp"

namespace Ovrin::GameMng::GameUICtr::SoundMng {

void SoundMng::onCreate() { snapfit::registerOrDestroySelf(instance, *this); }

void SoundMng::_BtnSound() {
    if (Sound::instanceSound) Sound::instanceSound->_OnclickBtnSound();
}

void SoundMng::_BtnMusic() {
    // The music player joins the scene with its own component.
    eng::log("music switch: no music player in this scene");
}

void SoundMng::_btnVibration() {
    if (Vibration::instanceVibra) Vibration::instanceVibra->OnButtonPressVibrate();
}

} // namespace Ovrin::GameMng::GameUICtr::SoundMng
