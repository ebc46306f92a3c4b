/*
 * Builds its table from helpers shared with other levels and adds a chain of unlocks, run from
 * ShowPlaced each time a ball goes in.
 */
#include "levels/level9.hpp"

#include "engine/assets/Registry.hpp"
#include "levels/Levels9to15Table.hpp"

using snapfit::levels::LevelTable;

namespace {
LevelTable levelNineTable() {
    LevelTable t = snapfit::levels::grabTwoAtPointEight(LevelTable::withDoubleTolerance(0.9));
    t.win = snapfit::levels::winSoundAfterHiding();
    return t;
}
} // namespace

level9::level9() : StandardLevel(levelNineTable()) {}

void level9::ShowPlaced(Objects& p, int k) {
    StandardLevel::ShowPlaced(p, k);
    // The next ball may go on only once this one is in.
    if (IsPiece(p, 0)) {
        // Clearing the preset flag makes piece 1 count as not yet placed, so it can be dropped.
        if (auto* next = Piece(1)) next->istrue = false;
    } else if (IsPiece(p, 1)) {
        if (auto* next = Piece(2)) next->istrue = false;
    }
}

void level9::describe(eng::ComponentType<level9>& t) { t.base<Ovrin::GameMng::DragManager::StandardLevel>(); }
