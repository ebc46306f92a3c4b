/*
 * Sets grab offsets and a tolerance for the base level and adds no behaviour.
 */
#include "levels/level23.hpp"

#include "engine/assets/Registry.hpp"

using Ovrin::GameMng::DragManager::LevelTable;

namespace {
LevelTable levelTwentyThreeTable() {
    LevelTable t = LevelTable::withDoubleTolerance(0.8);
    // Piece 2 is held 0.8 to the right, pieces 0 and 1 at -0.5 and 0.2.
    t.grab = {{{-0.5f, -0.5f}, {0.2f, -0.5f}, {0.8f, -0.5f}}};
    return t;
}
} // namespace

level23::level23() : StandardLevel(levelTwentyThreeTable()) {}

void level23::describe(eng::ComponentType<level23>& t) { t.base<Ovrin::GameMng::DragManager::StandardLevel>(); }
