/*
 * Runs the level's own win path: the base release pass has its win check switched off, and
 * CheckMouseUp starts OnWin after it instead. OnWin tests the count, shows Boom, waits and calls
 * LevelComplete, whose table steps come back through WinHook to destroy Boom and start the looping
 * animation.
 */
#include "levels/level28.hpp"

#include "engine/assets/Registry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"

using Ovrin::GameMng::DragManager::LevelTable;

namespace {
enum Hook { DestroyBoom = 1, BeautyWitch };

LevelTable levelTwentyEightTable() {
    LevelTable t;
    t.grab = {{{-0.5f, -0.5f}, {0.2f, -0.5f}, {0.8f, -0.5f}}};
    t.tolerance = 1.0f;
    t.winCheckAfterRelease = false;
    // Step 5 (the count back to 0) is done by OnWin before the wait.
    using S = LevelTable::Step;
    t.win = {{S::DisarmHint}, {S::Hook, DestroyBoom}, {S::Hook, BeautyWitch}, {S::Particles}, {S::RaiseLevel},
             {S::UpdateQuestion}, {S::ShowWinImage}, {S::ShowNext}, {S::Vibrate}, {S::WinSound}, {S::HidePieces},
             {S::Interstitial}};
    return t;
}
} // namespace

level28::level28() : StandardLevel(levelTwentyEightTable()) {}

void level28::describe(eng::ComponentType<level28>& t) {
    t.base<Ovrin::GameMng::DragManager::StandardLevel>()
        .field("Skeleton_human", &level28::Skeleton_human)
        .field("Boom", &level28::Boom)
        .method("CheckAnimSkeleton", &level28::CheckAnimSkeleton);
}

void level28::CheckMouseUp() {
    // The base pass goes first, so OnWin counts a piece dropped by this same release.
    StandardLevel::CheckMouseUp();
    startRoutine(OnWin());
}

eng::Routine level28::OnWin() {
    if (ValueCorrect < curValueCorrect) co_return;
    // Cleared before the wait: a release during that half second starts another OnWin, which finds
    // 0 below curValueCorrect and stops, so the win runs once.
    ValueCorrect = 0;
    if (Boom) Boom->setActive(true);
    co_await eng::wait(0.5f);
    LevelComplete();
}

void level28::LevelComplete() {
    RunWinSequence();
}

void level28::CheckAnimSkeleton() {
    if (Skeleton_human) Skeleton_human->setAnimation(0, "beauty witch", true);
}

void level28::WinHook(int hook) {
    if (hook == DestroyBoom && Boom) scene().destroy(*Boom); // the smoke may be gone already
    if (hook == BeautyWitch) CheckAnimSkeleton();
}
