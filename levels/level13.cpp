/*
 * Runs a level where two pieces share one charger sprite and the third, the tablet, has its own
 * target. Place does the whole placement itself: it hides the piece, shows the result, updates the
 * hints and raises the count. The win table's Hook step carries the number WinHook expects for
 * showing the finished sprite.
 */
#include "levels/level13.hpp"

#include "engine/assets/Registry.hpp"
#include "drag/Hint_Level.hpp"
#include "engine/core/Log.hpp"
#include "ui/GameUICtr.hpp"

using Ovrin::GameMng::DragManager::LevelTable;
using Ovrin::Script_Level::Hint_Level;

namespace {
LevelTable levelThirteenTable() {
    LevelTable t = LevelTable::withDoubleTolerance(0.8);
    t.row = LevelTable::Row::KeptHeightLeavingOne;
    t.rowLeftInPlace = 1;
    t.useFrameworkPick(); // held at scale 1, grabbed half a unit right of the touch
    using S = LevelTable::Step;
    t.win = {{S::DisarmHint}, {S::Particles}, {S::Hook, 1}, {S::RaiseLevel}, {S::UpdateQuestion}, {S::ResetCount},
             {S::ShowWinImage}, {S::ShowNext}, {S::HidePieces}, {S::WinSound}, {S::Vibrate}, {S::Interstitial}};
    return t;
}
} // namespace

level13::level13() : StandardLevel(levelThirteenTable()) {}

void level13::Place(Objects& p, int) {
    eng::log(p.obj->name());
    p.obj->setActive(false);
    p.istrue = true;
    // Pieces 0 and 2 are the charger's parts and share hint 0; piece 1 is the tablet, with hint 1.
    const bool chargerPart = IsPiece(p, 0) || IsPiece(p, 2);
    // The charger comes with the plug or the cable, whichever is first; the tablet alone
    // brings no cable with it.
    if (chargerPart && !isCharger && Sprite_Charger) {
        Sprite_Charger->setActive(true);
        // The flag keeps the second charger part from showing the sprite again.
        isCharger = true;
    }
    Hint_Level* hints = Hint_Level::instance.get();
    // Both helpers do nothing when the hint object or the requested entry is absent, so placement
    // works without hints.
    auto marker = [hints](int r, bool shown) {
        if (auto* h = hints ? hints->hintAt(r) : nullptr; h && h->Hint) h->Hint->setActive(shown);
    };
    auto arm = [hints](int r, bool on) {
        if (auto* h = hints ? hints->hintAt(r) : nullptr) h->isOnclickHint = on;
    };
    if (IsPiece(p, 1)) {
        if (p.objTarget) p.objTarget->setActive(true);
        arm(1, false);
        marker(1, false);
    }
    ++ValueCorrect;
    if (chargerPart) {
        marker(0, false);
        eng::log("================ Hint 1 =================");
        arm(0, false);
        const Objects* tablet = Piece(1);
        // Charger part first: hint 1 is armed for the tablet. Tablet first: its istrue is already
        // set, so hint 1 stays off.
        if (tablet && !tablet->istrue) arm(1, true);
    }
    OnCollider();
    if (Ovrin::GameMng::GameUICtr::GameUICtr::instance) Ovrin::GameMng::GameUICtr::GameUICtr::instance->isRewardHint = true;
    eng::log("Dung VI TRI");
}

void level13::WinHook(int hook) {
    if (hook == 1 && Sprite_finished) Sprite_finished->setActive(true);
}

void level13::describe(eng::ComponentType<level13>& t) {
    t.base<Ovrin::GameMng::DragManager::StandardLevel>()
        .field("Sprite_Charger", &level13::Sprite_Charger)
        .field("Sprite_finished", &level13::Sprite_finished)
        .field("isCharger", &level13::isCharger);
}
