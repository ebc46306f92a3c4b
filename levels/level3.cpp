/*
 * Hands StandardLevel a filled-in table and overrides none of its behaviour, so changes to how
 * this level plays belong in the table.
 */
#include "levels/level3.hpp"

#include "engine/assets/Registry.hpp"

using Ovrin::GameMng::DragManager::LevelTable;

namespace {
LevelTable levelThreeTable() {
    LevelTable t = LevelTable::withDoubleTolerance(0.8);
    t.row = LevelTable::Row::QuarterRowLowered;
    t.rowLowered = -1.0f;
    return t;
}
} // namespace

level3::level3() : StandardLevel(levelThreeTable()) {}

void level3::describe(eng::ComponentType<level3>& t) { t.base<Ovrin::GameMng::DragManager::StandardLevel>(); }
