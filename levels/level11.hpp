#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"

// Level 11, the aquarium: fish, water plant, treasure chest. The shared table of levels 9 to 15:
// piece 2 grabbed 0.8 right of the touch, the buzz and the jingle after the pieces vanish.
class level11 : public Ovrin::GameMng::DragManager::StandardLevel {
public:
    level11();
    static void describe(eng::ComponentType<level11>& t);
};
