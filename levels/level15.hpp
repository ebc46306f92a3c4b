#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"

// Level 15, the battery box: three cells from the row, then the lid (piece 3), which lies
// in the picture and keeps the grab offset its record holds. Only hint 0 is used; it stays
// armed until the lid is on. The win hides the pieces and lights the full-charge sign.
class level15 : public Ovrin::GameMng::DragManager::StandardLevel {
public:
    level15();
    static void describe(eng::ComponentType<level15>& t);

    eng::Ref<eng::Node> MaxPin;

protected:
    void Place(Objects& p, int k) override;
    void WinHook(int hook) override;
};
