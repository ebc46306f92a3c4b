#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"

// Level 23: the standard level with piece 2 grabbed further right and a tolerance of the double 0.8.
class level23 : public Ovrin::GameMng::DragManager::StandardLevel {
public:
    level23();
    static void describe(eng::ComponentType<level23>& t);
};
