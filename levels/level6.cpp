/*
 * Uses the standard level with its own win order, in which hook 1 calls WinHook after the
 * particles and before the level number rises, to exchange the two body nodes.
 */
#include "levels/level6.hpp"

#include "engine/assets/Registry.hpp"

using Ovrin::GameMng::DragManager::LevelTable;

namespace {
LevelTable levelSixTable() {
    LevelTable t;
    t.hintHandOff = LevelTable::HintHandOff::NoArming;
    using S = LevelTable::Step;
    t.win = {{S::DisarmHint}, {S::Particles}, {S::Hook, 1}, {S::RaiseLevel}, {S::UpdateQuestion}, {S::ResetCount},
             {S::ShowWinImage}, {S::ShowNext}, {S::HidePieces}, {S::Vibrate}, {S::WinSound}, {S::Interstitial}};
    return t;
}
} // namespace

level6::level6() : StandardLevel(levelSixTable()) {}

void level6::describe(eng::ComponentType<level6>& t) {
    t.base<StandardLevel>()
        .field("Sprite_Body", &level6::Sprite_Body)
        .field("Sprite_Body_temp", &level6::Sprite_Body_temp);
}

void level6::WinHook(int hook) {
    if (hook != 1) return;
    // Both nodes are optional and tested apart, so a template with one unset still switches the
    // other.
    if (Sprite_Body) Sprite_Body->setActive(false);
    if (Sprite_Body_temp) Sprite_Body_temp->setActive(true);
}
