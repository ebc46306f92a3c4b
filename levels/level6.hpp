#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"

// Level 6: placements arm no next hint; at the win the awake baby gives way to the sleeping
// one, and the vibration and the win sound come after the pieces are hidden.
class level6 : public Ovrin::GameMng::DragManager::StandardLevel {
public:
    eng::Ref<eng::Node> Sprite_Body;
    eng::Ref<eng::Node> Sprite_Body_temp;

    level6();
    static void describe(eng::ComponentType<level6>& t);

protected:
    void WinHook(int hook) override;
};
