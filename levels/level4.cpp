/*
 * Adds one custom step to the standard win: the table places hook 1 among the win steps, and
 * WinHook answers it by switching the three sprite nodes.
 */
#include "levels/level4.hpp"

#include "engine/assets/Registry.hpp"

using Ovrin::GameMng::DragManager::LevelTable;

namespace {
LevelTable levelFourTable() {
    LevelTable t;
    using S = LevelTable::Step;
    // The swap comes right after the particles, before the level number moves on.
    t.win = {{S::DisarmHint}, {S::Particles}, {S::Hook, 1}, {S::RaiseLevel}, {S::UpdateQuestion}, {S::ResetCount},
             {S::ShowWinImage}, {S::ShowNext}, {S::Vibrate}, {S::WinSound}, {S::HidePieces}, {S::Interstitial}};
    return t;
}
} // namespace

level4::level4() : StandardLevel(levelFourTable()) {}

void level4::describe(eng::ComponentType<level4>& t) {
    t.base<StandardLevel>()
        .field("Sprite_Body", &level4::Sprite_Body)
        .field("Sprite_Body_Temp", &level4::Sprite_Body_Temp)
        .field("Sprite_Boot_Target", &level4::Sprite_Boot_Target);
}

void level4::WinHook(int hook) {
    // The number must match the one beside S::Hook in the table, or the swap never happens. Each
    // node is tested by itself, so an unset one doesn't stop the others.
    if (hook != 1) return;
    if (Sprite_Body) Sprite_Body->setActive(false);
    if (Sprite_Body_Temp) Sprite_Body_Temp->setActive(true);
    if (Sprite_Boot_Target) Sprite_Boot_Target->setActive(false);
}
