#pragma once
#include "engine/core/Component.hpp"

namespace Ovrin::GameMng::GameUICtr::SoundMng {
// Forwards the play screen's switch buttons to the sound, music and vibration components.
class SoundMng : public eng::Component {
public:
    static inline eng::Ref<SoundMng> instance;
    void _BtnSound();
    void _BtnMusic();
    void _btnVibration();

protected:
    void onCreate() override;
};

} // namespace Ovrin::GameMng::GameUICtr::SoundMng
