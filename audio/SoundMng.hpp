#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Component.hpp"

namespace Ovrin::GameMng::GameUICtr::SoundMng {
// Forwards the play screen's switch buttons to the sound, music and vibration components.
class SoundMng : public eng::Component {
public:
    // Its base, template fields and bindable methods.
    static void describe(eng::ComponentType<SoundMng>& t);

    static inline eng::Ref<SoundMng> instance;
    void _BtnSound();
    void _BtnMusic();
    void _btnVibration();

protected:
    void onCreate() override;
};

} // namespace Ovrin::GameMng::GameUICtr::SoundMng
