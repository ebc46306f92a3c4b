/*
 * Runs the base level with its own grab offsets and win order. During the win the base calls
 * WinHook, which starts the "happy" animation through CheckAnimSkeleton.
 */
#include "levels/level24.hpp"

#include "engine/assets/Registry.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"

using Ovrin::GameMng::DragManager::LevelTable;

namespace {
LevelTable levelTwentyFourTable() {
    LevelTable t = LevelTable::withDoubleTolerance(0.8);
    t.grab = {{{-0.5f, -0.5f}, {0.0f, -0.5f}, {1.0f, -1.0f}}};
    using S = LevelTable::Step;
    // The hook comes before the particles and the win image, so he is already happy when they
    // appear, while the pieces stay until after the sound. Its number must match WinHook.
    t.win = {{S::DisarmHint}, {S::Hook, 1}, {S::Particles}, {S::RaiseLevel}, {S::UpdateQuestion}, {S::ResetCount},
             {S::ShowWinImage}, {S::ShowNext}, {S::Vibrate}, {S::WinSound}, {S::HidePieces}, {S::Interstitial}};
    return t;
}
} // namespace

level24::level24() : StandardLevel(levelTwentyFourTable()) {}

void level24::describe(eng::ComponentType<level24>& t) {
    t.base<Ovrin::GameMng::DragManager::StandardLevel>()
        .field("Skeleton_human", &level24::Skeleton_human)
        .method("CheckAnimSkeleton", &level24::CheckAnimSkeleton);
}

void level24::CheckAnimSkeleton() {
    if (Skeleton_human) Skeleton_human->setAnimation(0, "happy", true);
}

void level24::WinHook(int hook) {
    if (hook == 1) CheckAnimSkeleton();
}
