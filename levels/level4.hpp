#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"

// Level 4 for a template that dresses its character by swapping sprites: the standard
// level, and at the win the body gives way to the dressed body and the boots' target goes.
class level4 : public Ovrin::GameMng::DragManager::StandardLevel {
public:
    eng::Ref<eng::Node> Sprite_Body;
    eng::Ref<eng::Node> Sprite_Body_Temp;
    eng::Ref<eng::Node> Sprite_Boot_Target;

    level4();
    static void describe(eng::ComponentType<level4>& t);

protected:
    void WinHook(int hook) override;
};
