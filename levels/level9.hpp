#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"

// Level 9, the snowman: the balls unlock one another in the order 0, 1, 2 (the template
// presets pieces 1 and 2 as placed, so they fly back until the ball below is in).
class level9 : public Ovrin::GameMng::DragManager::StandardLevel {
public:
    level9();
    static void describe(eng::ComponentType<level9>& t);

protected:
    void ShowPlaced(Objects& p, int k) override;
};
