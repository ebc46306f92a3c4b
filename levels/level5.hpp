#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"

// Level 5: the party horn turns the grumpy face into a blowing one and frees the hat (which
// starts locked as placed); the candy machine's handle (`level5_Drag`), not a placement, runs
// the win check. The win shows the cheering body and the candy in his hand (`trash`).
class level5 : public Ovrin::GameMng::DragManager::StandardLevel {
public:
    eng::Ref<eng::Node> Face_angry;
    eng::Ref<eng::Node> Face_blow;
    eng::Ref<eng::Node> trash;
    eng::Ref<eng::Node> Sprite_Body;
    eng::Ref<eng::Node> Sprite_Body_Temp;

    level5();
    static void describe(eng::ComponentType<level5>& t);

    void CheckMouseUp() override;

protected:
    void ShowPlaced(Objects& p, int k) override;
    void HintHandOff(Objects& p) override;
    void WinHook(int hook) override;
};
