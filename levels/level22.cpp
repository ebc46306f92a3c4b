/*
 * Extends the standard win with one hook that sets the three skeletons to "happy". The table
 * places the hook, the base runs the sequence, and WinHook answers it.
 */
#include "levels/level22.hpp"

#include "engine/assets/Registry.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"

using Ovrin::GameMng::DragManager::LevelTable;
using Ovrin::GameMng::DragManager::StandardLevel;

namespace {
LevelTable levelTwentyTwoTable() {
    LevelTable t = LevelTable::withDoubleTolerance(0.8);
    t.grab = {{{-0.5f, -0.5f}, {0.2f, -0.5f}, {0.8f, -0.5f}}};
    using S = LevelTable::Step;
    t.win = LevelTable::standardWin();
    // Inserting at begin() + 1 makes the hook the second step and needs a standard sequence with
    // at least one step in it.
    t.win.insert(t.win.begin() + 1, {S::Hook, 1}); // right after the hint button is disarmed
    return t;
}
} // namespace

level22::level22() : StandardLevel(levelTwentyTwoTable()) {}

void level22::CheckAnimSkeleton() {
    // Walks over the addresses of the fields; an unset skeleton is skipped and the others still
    // play.
    for (auto* s : {&Skeleton_Rabbit, &Skeleton_Dog, &Skeleton_Cat})
        if (*s) (*s)->setAnimation(0, "happy", true);
}

void level22::WinHook(int hook) {
    if (hook == 1) CheckAnimSkeleton();
}

void level22::describe(eng::ComponentType<level22>& t) {
    t.base<StandardLevel>()
        .field("Skeleton_Rabbit", &level22::Skeleton_Rabbit)
        .field("Skeleton_Dog", &level22::Skeleton_Dog)
        .field("Skeleton_Cat", &level22::Skeleton_Cat)
        .method("CheckAnimSkeleton", &level22::CheckAnimSkeleton);
}
