#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Component.hpp"

namespace eng {
class Image;
}

namespace Ovrin::GameMng::GameUICtr::SoundMng {
// The vibration switch: isVibration true means vibration is OFF; stored as "isVibration".
class Vibration : public eng::Component {
public:
    // Its base, template fields and bindable methods.
    static void describe(eng::ComponentType<Vibration>& t);

    static inline eng::Ref<Vibration> instanceVibra;
    bool isVibration = false;
    eng::Ref<eng::Image> VibrateON;
    eng::Ref<eng::Image> VibrateOff;

    void OnButtonPressVibrate();
    void vibra();
    void UpdateButtonIconVibrate();
    void CheckVibrateData();
    void LoadVibrate();
    void SaveVibrate();

protected:
    void onCreate() override;
    void onFirstFrame() override { CheckVibrateData(); }
};

} // namespace Ovrin::GameMng::GameUICtr::SoundMng
