#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "engine/assets/Template.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Node.hpp"

namespace Ovrin::GameMng::GameUICtr {
// The play screen's controller: next, hint and switch buttons, the win particles,
// and whether the hint button may ask for a video.
class GameUICtr : public eng::Component {
public:
    // Its base, template fields and bindable methods.
    static void describe(eng::ComponentType<GameUICtr>& t);

    static inline eng::Ref<GameUICtr> instance;
    eng::Ref<eng::Node> PlayUI;
    eng::Ref<eng::Node> SoundUI;
    eng::Ref<eng::Node> MusicUI;
    eng::TemplateRef Particle;
    eng::Ref<eng::Node> Particle_Pos;
    eng::Ref<eng::Node> Particle_Spawn;
    bool isRewardHint = false;

    void _OnClickBtnNext();
    void OnParticleEffect();
    void DestroyPar();
    void _OnclickBtnHint();
    void CallbackRewardSuccess();
    void _OnclickBtnSound();
    void _OnclickBtnMusic();
    void _OnclickBtnVibration();

protected:
    void onCreate() override;
    void onFirstFrame() override { isRewardHint = true; }
};

} // namespace Ovrin::GameMng::GameUICtr
