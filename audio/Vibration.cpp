/*
 * Keeps one on/off flag for vibration, shows it through two icons and stores it as 0 or 1.
 * Creation draws the icons from the flag's initial value, the first frame loads the stored value
 * and redraws them, and each press flips, redraws and saves.
 */
#include "audio/Vibration.hpp"

#include "engine/assets/Registry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/Device.hpp"
#include "engine/ui/Image.hpp"
#include "game/Variables.hpp"

namespace Ovrin::GameMng::GameUICtr::SoundMng {

void Vibration::onCreate() {
    // An instance created while another holds the static reference gives up its whole node, not
    // just this component.
    if (!instanceVibra) instanceVibra = eng::Ref<Vibration>(this);
    else if (instanceVibra.get() != this) scene().destroy(node());
    UpdateButtonIconVibrate();
}

void Vibration::OnButtonPressVibrate() {
    isVibration = !isVibration;
    UpdateButtonIconVibrate();
    SaveVibrate();
}

void Vibration::vibra() {
    if (!isVibration) eng::Device::vibrate();
}

void Vibration::UpdateButtonIconVibrate() {
    if (VibrateON) VibrateON->setEnabled(!isVibration);
    if (VibrateOff) VibrateOff->setEnabled(isVibration);
}

void Vibration::CheckVibrateData() {
    // A missing key is stored as 0, which loads as false, so vibration starts on.
    if (!Variables::HasKey("isVibration")) {
        Variables::SetInt("isVibration", 0);
        LoadVibrate();
    }
    LoadVibrate();
    UpdateButtonIconVibrate();
}

void Vibration::LoadVibrate() { isVibration = Variables::GetInt("isVibration") == 1; }
void Vibration::SaveVibrate() { Variables::SetInt("isVibration", isVibration ? 1 : 0); }

void Vibration::describe(eng::ComponentType<Vibration>& t) {
    t.field("VibrateON", &Vibration::VibrateON)
        .field("VibrateOff", &Vibration::VibrateOff)
        .method("OnButtonPressVibrate", &Vibration::OnButtonPressVibrate);
}

} // namespace Ovrin::GameMng::GameUICtr::SoundMng
