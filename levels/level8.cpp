/*
 * Supplies only a table to StandardLevel, changing the grab points and the win order while all
 * behaviour stays in the base.
 */
#include "levels/level8.hpp"

#include "engine/assets/Registry.hpp"

using Ovrin::GameMng::DragManager::LevelTable;

namespace {
LevelTable levelEightTable() {
    LevelTable t;
    // One x, y pair per piece in index order, so piece 1 takes {0.2f, -0.2f}.
    t.grab = {{{-0.2f, -0.2f}, {0.2f, -0.2f}, {0.3f, -0.2f}}};
    using S = LevelTable::Step;
    t.win = {{S::DisarmHint}, {S::Particles}, {S::RaiseLevel}, {S::UpdateQuestion}, {S::ResetCount}, {S::ShowWinImage},
             {S::ShowNext}, {S::HidePieces}, {S::Vibrate}, {S::WinSound}, {S::Interstitial}};
    return t;
}
} // namespace

level8::level8() : StandardLevel(levelEightTable()) {}

void level8::describe(eng::ComponentType<level8>& t) { t.base<Ovrin::GameMng::DragManager::StandardLevel>(); }
