#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"

// Level 7, the bicycle: piece 2 is grabbed further right than the standard;
// the vibration and the win sound come after the pieces are hidden.
class level7 : public Ovrin::GameMng::DragManager::StandardLevel {
public:
    level7();
    static void describe(eng::ComponentType<level7>& t);
};
