#include "levels/level3.hpp"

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
