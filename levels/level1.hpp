#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"

// Level 1: the sweater and the boots are worn by the character's skeleton instead of
// showing their targets; the win plays "warm" and leaves the pieces as they are.
class level1 : public Ovrin::GameMng::DragManager::StandardLevel {
public:
    level1();
    static void describe(eng::ComponentType<level1>& t);

protected:
    void ShowPlaced(Objects& p, int k) override;
    void WinHook(int hook) override;
};
