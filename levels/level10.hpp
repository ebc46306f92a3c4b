#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"

// Level 10 with three pieces: the standard level that also logs the name of each piece it places.
class level10 : public Ovrin::GameMng::DragManager::StandardLevel {
public:
    level10();
    static void describe(eng::ComponentType<level10>& t);

protected:
    void PlacementLog(Objects& p, int k) override;
};
