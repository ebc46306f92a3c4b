#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"

// Level 8, the clown: the pieces are grabbed closer to the touch than the standard;
// the vibration and the win sound come after the pieces are hidden.
class level8 : public Ovrin::GameMng::DragManager::StandardLevel {
public:
    level8();
    static void describe(eng::ComponentType<level8>& t);
};
