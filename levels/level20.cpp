/*
 * Gives the base level its own grab offsets and tolerance and leaves the win sequence alone.
 */
#include "levels/level20.hpp"

#include "engine/assets/Registry.hpp"
using Ovrin::GameMng::DragManager::LevelTable;
using Ovrin::GameMng::DragManager::StandardLevel;

namespace {
LevelTable levelTwentyTable() {
    LevelTable t = LevelTable::withDoubleTolerance(0.8);
    // Assigned after withDoubleTolerance has built the table, so only the offsets change.
    t.grab = {{{-0.5f, -0.5f}, {0.2f, -0.5f}, {0.8f, -0.5f}}};
    return t;
}
} // namespace

level20::level20() : StandardLevel(levelTwentyTable()) {}

void level20::describe(eng::ComponentType<level20>& t) {
    t.base<StandardLevel>();
}
