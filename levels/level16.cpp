#include "levels/level16.hpp"

#include "engine/assets/Registry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/Scene.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"

using Ovrin::GameMng::DragManager::LevelTable;
using Ovrin::GameMng::DragManager::StandardLevel;

namespace {
enum Hook { HideCloud = 1, GirlHappy };

LevelTable levelSixteenTable() {
    LevelTable t;
    t.grab = {{{-0.5f, -0.5f}, {0.2f, -0.5f}, {0.8f, -0.5f}}};
    // The win check is the delayed sequence started at the end of every release pass.
    t.winCheckAfterRelease = false;
    using S = LevelTable::Step;
    t.win = {{S::DisarmHint}, {S::Hook, HideCloud}, {S::Hook, GirlHappy}, {S::Particles},
             {S::RaiseLevel}, {S::UpdateQuestion},  {S::ShowWinImage},    {S::ShowNext},
             {S::Vibrate},    {S::WinSound},        {S::HidePieces},      {S::Interstitial}};
    return t;
}
} // namespace

level16::level16() : StandardLevel(levelSixteenTable()) {}

void level16::ShowPlaced(Objects& p, int k) {
    if (IsPiece(p, 1)) {
        // The bottle pours at once; the full cup shows after a second, the pour is gone after two.
        startRoutine(EventDestroyWine());
        if (Wine) {
            Wine->setActive(true);
            scene().destroy(*Wine, 2.0f);
        }
    } else if (p.objTarget) {
        p.objTarget->setActive(true);
    }
    (void)k;
    p.obj->setActive(false);
    p.istrue = true;
}

eng::Routine level16::EventDestroyWine() {
    co_await eng::wait(1.0f);
    if (Objects* bottle = Piece(1); bottle && bottle->objTarget) bottle->objTarget->setActive(true);
}

void level16::CheckMouseUp() {
    StandardLevel::CheckMouseUp();
    // The sequence ends at once below the count, so it is only started when it would wait.
    if (ValueCorrect >= curValueCorrect) startRoutine(LevelCompleteWIn());
}

eng::Routine level16::LevelCompleteWIn() {
    if (ValueCorrect < curValueCorrect) co_return;
    ValueCorrect = 0; // later frames' sequences end here, so the win runs once
    co_await eng::wait(0.5f);
    LevelComplete();
}

void level16::LevelComplete() {
    RunWinSequence();
}

void level16::levelAnimWin() {
    if (skeleton_Girl) skeleton_Girl->setAnimation(0, "happy", true);
}

void level16::WinHook(int hook) {
    if (hook == HideCloud && Cloudthink) Cloudthink->setActive(false);
    if (hook == GirlHappy) levelAnimWin();
}

void level16::describe(eng::ComponentType<level16>& t) {
    t.base<StandardLevel>()
        .field("Wine", &level16::Wine)
        .field("skeleton_Girl", &level16::skeleton_Girl)
        .field("Cloudthink", &level16::Cloudthink)
        .method("levelAnimWin", &level16::levelAnimWin);
}
