/*
 * Starts from the shared grab table and changes the row and the win order. Place replaces the base
 * version outright, so it must do its own counting, hint handling and collider update. The win
 * sequence calls back into WinHook, which shows MaxPin.
 */
#include "levels/level15.hpp"

#include "engine/assets/Registry.hpp"
#include "drag/Hint_Level.hpp"
#include "levels/Levels9to15Table.hpp"
#include "ui/GameUICtr.hpp"

using Ovrin::Script_Level::Hint_Level;
using snapfit::levels::LevelTable;

namespace {
LevelTable levelFifteenTable() {
    LevelTable t = snapfit::levels::grabTwoAtPointEight();
    t.row = LevelTable::Row::KeptHeightLeavingOne;
    t.rowLeftInPlace = 3;
    using S = LevelTable::Step;
    // Hook 1 follows HidePieces, so the sign lights up once the pieces are gone; the number must
    // match the test in WinHook.
    t.win = {{S::DisarmHint}, {S::Particles}, {S::HidePieces}, {S::Hook, 1}, {S::RaiseLevel}, {S::UpdateQuestion},
             {S::ResetCount}, {S::ShowWinImage}, {S::ShowNext}, {S::Vibrate}, {S::WinSound}, {S::Interstitial}};
    return t;
}
} // namespace

level15::level15() : StandardLevel(levelFifteenTable()) {}

void level15::Place(Objects& p, int) {
    if (p.objTarget) p.objTarget->setActive(true);
    p.obj->setActive(false);
    p.istrue = true;
    ++ValueCorrect;
    if (Hint_Level::instance) {
        // Hint 0 points at the box whichever piece went in; a later paid hint shows it
        // again until the lid is on.
        auto* h = Hint_Level::instance->hintAt(0);
        // Only the picture goes here; for pieces 0 to 2 the record's armed flag is left as it was.
        if (h && h->Hint) h->Hint->setActive(false);
        if (h && IsPiece(p, 3)) h->isOnclickHint = false;
    }
    OnCollider();
    if (Ovrin::GameMng::GameUICtr::GameUICtr::instance) Ovrin::GameMng::GameUICtr::GameUICtr::instance->isRewardHint = true;
}

void level15::WinHook(int hook) {
    if (hook == 1 && MaxPin) MaxPin->setActive(true);
}

void level15::describe(eng::ComponentType<level15>& t) {
    t.base<Ovrin::GameMng::DragManager::StandardLevel>()
        .field("MaxPin", &level15::MaxPin);
}
