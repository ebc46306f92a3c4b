/*
 * Runs a level of two pieces followed by a further hint turn. Place shows the piece, raises both
 * counters, hides its hint picture and calls HintHandOff, which arms record 2 once both pieces are
 * in, whichever went first. The win sequence reaches the skeletons through WinHook.
 */
#include "levels/level27.hpp"

#include "drag/Hint_Level.hpp"
#include "engine/assets/Registry.hpp"
#include "engine/core/Log.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "ui/GameUICtr.hpp"

using Ovrin::GameMng::DragManager::LevelTable;
using Ovrin::Script_Level::Hint_Level;

namespace {
LevelTable levelTwentySevenTable() {
    LevelTable t = LevelTable::withDoubleTolerance(0.8);
    t.grab = {{{-0.2f, -0.2f}, {0.5f, -0.5f}, {0.5f, -0.5f}}}; // two pieces; the third entry is never used
    // Place only counts and starts no win itself, so the win does not follow from the release of
    // the last piece.
    t.winCheckAfterRelease = false;
    using S = LevelTable::Step;
    t.win = {{S::DisarmHint}, {S::Hook, 1}, {S::Particles}, {S::RaiseLevel}, {S::UpdateQuestion}, {S::ResetCount},
             {S::ShowWinImage}, {S::ShowNext}, {S::Vibrate}, {S::WinSound}, {S::HidePieces}, {S::Interstitial}};
    return t;
}
} // namespace

level27::level27() : StandardLevel(levelTwentySevenTable()) {}

void level27::describe(eng::ComponentType<level27>& t) {
    t.base<Ovrin::GameMng::DragManager::StandardLevel>()
        .field("Skeleton_human", &level27::Skeleton_human)
        .field("indexCheckMouse", &level27::indexCheckMouse)
        .method("CheckAnimSkeleton", &level27::CheckAnimSkeleton);
}

void level27::Place(Objects& p, int k) {
    ShowPlaced(p, k);
    ++ValueCorrect;
    // Rises together with ValueCorrect, once per placement.
    ++indexCheckMouse;
    // Hides the picture only; the armed flags are left to HintHandOff.
    if (Hint_Level::instance)
        if (auto* h = Hint_Level::instance->hintAt(k); h && h->Hint) h->Hint->setActive(false);
    HintHandOff(p);
    OnCollider();
    if (Ovrin::GameMng::GameUICtr::GameUICtr::instance) Ovrin::GameMng::GameUICtr::GameUICtr::instance->isRewardHint = true;
    eng::log("Dung VI TRI");
}

// Record 2 belongs to the turn of the tap.
void level27::HintHandOff(Objects& p) {
    if (!Hint_Level::instance) return;
    Hint_Level& hints = *Hint_Level::instance;
    auto arm = [&hints](int r, bool on) {
        if (auto* h = hints.hintAt(r)) h->isOnclickHint = on;
    };
    if (IsPiece(p, 0)) {
        eng::log("================ Hint 1 =================");
        arm(0, false);
        const Objects* other = Piece(1);
        // Piece 0 placed first arms record 1; placed second, it finds piece 1 done and arms record
        // 2. A missing piece 1 counts as not placed.
        arm(other && other->istrue ? 2 : 1, true);
    } else if (IsPiece(p, 1)) {
        eng::log("===================Hint 2===========");
        arm(1, false);
        auto* first = hints.hintAt(0);
        // If piece 1 goes in first, record 0 is still armed and stays the current hint; placing
        // piece 0 later arms record 2.
        if (!(first && first->isOnclickHint)) arm(2, true);
    }
}

void level27::CheckAnimSkeleton() {
    // The field is a collection here, so each entry is checked by itself and an unset one does not
    // stop the rest.
    for (auto& s : Skeleton_human)
        if (s) s->setAnimation(0, "happy", true);
}

void level27::WinHook(int hook) {
    if (hook == 1) CheckAnimSkeleton();
}
