#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"

// Level 3: the standard level with its row one unit below the quarter-row and a tolerance of the double 0.8.
class level3 : public Ovrin::GameMng::DragManager::StandardLevel {
public:
    level3();
    static void describe(eng::ComponentType<level3>& t);
};
