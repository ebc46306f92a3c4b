#pragma once
// What had happened when an object first showed: added to an object a win shows, it tells
// which win steps ran before that one.
#include "../game/GameWorld.hpp"

namespace snapfit::test {

struct WinMoment : eng::Component {
    GameWorld* w = nullptr;
    bool seen = false, particles = false;
    int index = 0;
    void onEnable() override {
        if (seen || !w) return;
        seen = true;
        particles = static_cast<bool>(w->ui->Particle_Spawn);
        index = w->game->_index;
    }
};

} // namespace snapfit::test
