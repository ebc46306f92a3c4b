#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"

// Level 12, the beach: sun umbrella, ball, bucket. The shared table of levels 9 to 15:
// piece 2 grabbed 0.8 right of the touch, the buzz and the jingle after the pieces vanish.
class level12 : public Ovrin::GameMng::DragManager::StandardLevel {
public:
    level12();
    static void describe(eng::ComponentType<level12>& t);
};
