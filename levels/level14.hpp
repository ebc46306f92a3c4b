#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"

// Level 14, the pizza: the standard level with piece 2 grabbed 0.8 right of the touch and no
// placement log line.
class level14 : public Ovrin::GameMng::DragManager::StandardLevel {
public:
    level14();
    static void describe(eng::ComponentType<level14>& t);

protected:
    void PlacementLog(Objects&, int) override {}
};
