/*
 * Supplies only a table to StandardLevel; its win list has no S::Hook step, so no WinHook is
 * needed here.
 */
#include "levels/level7.hpp"

#include "engine/assets/Registry.hpp"

using Ovrin::GameMng::DragManager::LevelTable;

namespace {
LevelTable levelSevenTable() {
    LevelTable t;
    // The pairs are x and y in piece order: piece 2 takes {0.8f, -0.5f}.
    t.grab = {{{-0.5f, -0.5f}, {0.2f, -0.5f}, {0.8f, -0.5f}}};
    using S = LevelTable::Step;
    t.win = {{S::DisarmHint}, {S::Particles}, {S::RaiseLevel}, {S::UpdateQuestion}, {S::ResetCount}, {S::ShowWinImage},
             {S::ShowNext}, {S::HidePieces}, {S::Vibrate}, {S::WinSound}, {S::Interstitial}};
    return t;
}
} // namespace

level7::level7() : StandardLevel(levelSevenTable()) {}

void level7::describe(eng::ComponentType<level7>& t) { t.base<Ovrin::GameMng::DragManager::StandardLevel>(); }
