#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "ui/HintUI.hpp"

namespace Ovrin::Script_Level {
// The hint component every level carries; the newest one is the current one.
class Hint_Level : public Ovrin::GameMng::GameUICtr::PlayUIMng::HintUI {
public:
    // Its base, template fields and bindable methods.
    static void describe(eng::ComponentType<Hint_Level>& t);

    static inline eng::Ref<Hint_Level> instance;

    void _OnclickHint() override;
    void OnpenHint() override;
    void CheckCollider();

protected:
    void onCreate() override {
        instance = eng::Ref<Hint_Level>(this);
        current = eng::Ref<HintUI>(this);
    }
    void onFirstFrame() override { CheckPosHints(); }
};

} // namespace Ovrin::Script_Level
