/*
 * Supplies level 1's win order and replaces how a placed piece is shown. Pieces 0 and 1 start
 * animations on the shared lv1_Anim instance, while piece 2 reveals its target object.
 */
#include "levels/level1.hpp"

#include "engine/assets/Registry.hpp"
#include "engine/core/Log.hpp"
#include "levels/lv1_Anim.hpp"

using Ovrin::GameMng::DragManager::LevelTable;

namespace {
LevelTable levelOneTable() {
    LevelTable t = LevelTable::withDoubleTolerance(0.8);
    using S = LevelTable::Step;
    // This replaces the whole step list. The number beside Hook is the one WinHook compares
    // against, so change both together.
    t.win = {{S::DisarmHint}, {S::Hook, 1}, {S::Particles}, {S::RaiseLevel}, {S::ResetCount}, {S::ShowWinImage},
             {S::ShowNext}, {S::UpdateQuestion}, {S::Vibrate}, {S::WinSound}, {S::Interstitial}};
    return t;
}
} // namespace

level1::level1() : StandardLevel(levelOneTable()) {}

void level1::describe(eng::ComponentType<level1>& t) { t.base<Ovrin::GameMng::DragManager::StandardLevel>(); }

void level1::ShowPlaced(Objects& p, int) {
    p.obj->setActive(false);
    if (IsPiece(p, 0)) {
        eng::log("==============1 ===========");
        if (lv1_Anim::instance) lv1_Anim::instance->SkeAnimBody();
    }
    if (IsPiece(p, 1)) {
        eng::log("==============2 ===========");
        if (lv1_Anim::instance) lv1_Anim::instance->SkeAnimFoot();
    }
    if (IsPiece(p, 2))
        if (auto* third = Piece(2); third && third->objTarget) third->objTarget->setActive(true);
    // The piece is marked placed even when no lv1_Anim instance exists and its animation is
    // skipped.
    p.istrue = true;
}

void level1::WinHook(int hook) {
    if (hook == 1 && lv1_Anim::instance) lv1_Anim::instance->levelWin();
}
