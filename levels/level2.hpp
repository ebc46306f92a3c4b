#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"

// The standard level as it stands: three pieces, tolerance 0.5, the standard hand-off and win.
class level2 : public Ovrin::GameMng::DragManager::StandardLevel {
public:
    static void describe(eng::ComponentType<level2>& t);
};
