/*
 * Passes each button press to the registered instance of the matching component, which does the
 * work and keeps its own state.
 */
#include "audio/SoundMng.hpp"

#include "audio/Music.hpp"
#include "audio/Sound.hpp"
#include "audio/Vibration.hpp"
#include "engine/assets/Registry.hpp"
#include "game/Single.hpp"

namespace Ovrin::GameMng::GameUICtr::SoundMng {

void SoundMng::onCreate() { snapfit::registerOrDestroySelf(instance, *this); }

// Does nothing while no Sound is registered; the other two handlers guard their targets in the
// same way.
void SoundMng::_BtnSound() {
    if (Sound::instanceSound) Sound::instanceSound->_OnclickBtnSound();
}

void SoundMng::_BtnMusic() {
    if (Music::instanceMusic) Music::instanceMusic->_OnclickBtnMusic();
}

void SoundMng::_btnVibration() {
    if (Vibration::instanceVibra) Vibration::instanceVibra->OnButtonPressVibrate();
}

// Buttons bind by these strings, so they must match the names used in the templates.
void SoundMng::describe(eng::ComponentType<SoundMng>& t) {
    t.method("_BtnSound", &SoundMng::_BtnSound)
        .method("_BtnMusic", &SoundMng::_BtnMusic)
        .method("_btnVibration", &SoundMng::_btnVibration);
}

} // namespace Ovrin::GameMng::GameUICtr::SoundMng
