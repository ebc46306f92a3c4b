/*
 * Chains the three pieces through the hint hand-off: each placement clears the preset istrue flag
 * of the next piece, then the base moves the hints on.
 */
#include "levels/level18.hpp"

#include "engine/assets/Registry.hpp"
using Ovrin::GameMng::DragManager::LevelTable;
using Ovrin::GameMng::DragManager::StandardLevel;

namespace {
LevelTable levelEighteenTable() {
    LevelTable t = LevelTable::withDoubleTolerance(0.8);
    t.grab = {{{0.8f, -0.5f}, {-0.5f, -0.5f}, {0.2f, -0.5f}}};
    t.win = LevelTable::winWithSoundAfterHiding();
    return t;
}
} // namespace

level18::level18() : StandardLevel(levelEighteenTable()) {}

void level18::HintHandOff(Objects& p) {
    // Unlocked before the hand-off, so that it arms the next layer's hint.
    const int next = IsPiece(p, 0) ? 1 : IsPiece(p, 1) ? 2 : -1;
    // After piece 2 next is -1, so nothing is unlocked, yet the base hand-off below still runs.
    if (next >= 0)
        if (Objects* o = Piece(next)) o->istrue = false;
    StandardLevel::HintHandOff(p);
}

void level18::describe(eng::ComponentType<level18>& t) {
    t.base<StandardLevel>();
}
