#include "levels/level19.hpp"

using Ovrin::GameMng::DragManager::LevelTable;

namespace {
LevelTable levelNineteenTable() {
    LevelTable t = LevelTable::withDoubleTolerance(0.8);
    t.grab = {{{-0.5f, -0.2f}, {0.0f, -0.2f}, {0.8f, -0.2f}}};
    t.win = LevelTable::winWithSoundAfterHiding();
    return t;
}
} // namespace

level19::level19() : StandardLevel(levelNineteenTable()) {}
