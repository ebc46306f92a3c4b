#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"

// Level 25: the standard level with its own grab offsets (piece 2 at +1, -1) and a tolerance of the double 0.8.
class level25 : public Ovrin::GameMng::DragManager::StandardLevel {
public:
    level25();
    static void describe(eng::ComponentType<level25>& t);
};
