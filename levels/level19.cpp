/*
 * Feeds its own tuning table to the base level and overrides none of its behaviour.
 */
#include "levels/level19.hpp"

#include "engine/assets/Registry.hpp"
using Ovrin::GameMng::DragManager::LevelTable;
using Ovrin::GameMng::DragManager::StandardLevel;

namespace {
LevelTable levelNineteenTable() {
    LevelTable t = LevelTable::withDoubleTolerance(0.8);
    // The three offsets differ in x only, so every piece is held at the same height.
    t.grab = {{{-0.5f, -0.2f}, {0.0f, -0.2f}, {0.8f, -0.2f}}};
    t.win = LevelTable::winWithSoundAfterHiding();
    return t;
}
} // namespace

level19::level19() : StandardLevel(levelNineteenTable()) {}

void level19::describe(eng::ComponentType<level19>& t) {
    t.base<StandardLevel>();
}
