/*
 * Gives the base level its own grab offsets and tolerance, with no overrides.
 */
#include "levels/level25.hpp"

#include "engine/assets/Registry.hpp"

using Ovrin::GameMng::DragManager::LevelTable;

namespace {
LevelTable levelTwentyFiveTable() {
    LevelTable t = LevelTable::withDoubleTolerance(0.8);
    // Piece 2 is the only one held a full unit below the touch; the others use -0.5.
    t.grab = {{{-0.5f, -0.5f}, {0.0f, -0.5f}, {1.0f, -1.0f}}};
    return t;
}
} // namespace

level25::level25() : StandardLevel(levelTwentyFiveTable()) {}

void level25::describe(eng::ComponentType<level25>& t) { t.base<Ovrin::GameMng::DragManager::StandardLevel>(); }
