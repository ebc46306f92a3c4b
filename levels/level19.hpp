#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"

// Level 19, the robot: the standard level with pieces held a little lower (grab y -0.2),
// a tolerance of the double 0.8, and the win's vibration and sound after the pieces are hidden.
class level19 : public Ovrin::GameMng::DragManager::StandardLevel {
  public:
    level19();
    static void describe(eng::ComponentType<level19>& t);
};
