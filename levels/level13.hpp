#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"

// Level 13, the tablet: the tablet (piece 1) lies in the picture, not in the row. The plug
// (0) and the cable (2) share hint 0 and never show targets of their own: the first of them
// to go in shows the whole charger. The win lights the tablet up.
class level13 : public Ovrin::GameMng::DragManager::StandardLevel {
public:
    level13();
    static void describe(eng::ComponentType<level13>& t);

    eng::Ref<eng::Node> Sprite_Charger;
    eng::Ref<eng::Node> Sprite_finished;
    bool isCharger = false;

protected:
    void Place(Objects& p, int k) override;
    void WinHook(int hook) override;
};
