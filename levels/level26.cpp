/*
 * Plays four pieces in the order 1, 2, 0, 3 by using istrue both as the placed mark and as a lock.
 * Place clears the flag of the next piece, marks the current one, and then reads the same flags to
 * decide which hint record to arm. ScreenCam and Return treat piece 3 apart, because it has no
 * slot in the row. The win hides the cloud first and then starts the animation.
 */
#include "levels/level26.hpp"

#include "drag/Hint_Level.hpp"
#include "engine/assets/Registry.hpp"
#include "engine/core/Log.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "ui/GameUICtr.hpp"

using Ovrin::GameMng::DragManager::LevelTable;
using Ovrin::Script_Level::Hint_Level;

namespace {
// Travels through the win table as a plain number to WinHook; Happy follows on as 2.
enum Hook { HideCloud = 1, Happy };

LevelTable levelTwentySixTable() {
    LevelTable t = LevelTable::withDoubleTolerance(0.8);
    t.grab = {{{-0.5f, -0.5f}, {0.0f, -0.5f}, {1.0f, -1.0f}}};
    using S = LevelTable::Step;
    t.win = {{S::DisarmHint},  {S::Hook, HideCloud}, {S::Hook, Happy}, {S::Particles}, {S::RaiseLevel},
             {S::UpdateQuestion}, {S::ResetCount}, {S::ShowWinImage}, {S::ShowNext}, {S::Vibrate},
             {S::WinSound},    {S::HidePieces},      {S::Interstitial}};
    return t;
}
} // namespace

level26::level26() : StandardLevel(levelTwentySixTable()) {}

void level26::describe(eng::ComponentType<level26>& t) {
    t.base<Ovrin::GameMng::DragManager::StandardLevel>()
        .field("Skeleton_human", &level26::Skeleton_human)
        .field("Cloud", &level26::Cloud)
        .field("meat", &level26::meat)
        .field("posMeat", &level26::posMeat)
        .method("CheckAnimSkeleton", &level26::CheckAnimSkeleton);
}

void level26::ScreenCam() {
    const int n = static_cast<int>(Puzzles.size());
    // A single piece would make the divisor n - 1 zero.
    if (n < 2) return; // no slot to share
    glm::vec2 a, b;
    ViewCorners(a, b);
    // With four pieces and a view from -3 to 3, a slot is 6 / 3 = 2 wide and the centres are -2, 0
    // and 2.
    const float slot = (b.x - a.x) / static_cast<float>(n - 1);
    posCam = a.x + slot * 0.5f;
    for (int k = 0; k <= n - 2; ++k) {
        // Takes effect only from five pieces on, since four already stop at k = 2; the skip uses
        // up no slot.
        if (k == 3) continue;
        Objects& p = Puzzles[static_cast<std::size_t>(k)];
        if (p.obj) p.obj->transform().setPosition(glm::vec2(posCam, p.obj->transform().position().y));
        posCam += slot;
    }
}

void level26::Unlock(int k) {
    if (Objects* o = Piece(k)) o->istrue = false;
}

void level26::HideTarget(int k) {
    if (Objects* o = Piece(k); o && o->objTarget) o->objTarget->setActive(false);
}

void level26::Place(Objects& p, int) {
    if (p.objTarget) p.objTarget->setActive(true);
    p.obj->setActive(false);
    // Must come before the hint part: after piece 1, this unlock makes placed(2) false, so record
    // 1 is armed next.
    if (IsPiece(p, 1)) Unlock(2);
    else if (IsPiece(p, 2)) Unlock(0);
    else if (IsPiece(p, 0)) Unlock(3);
    else if (IsPiece(p, 3)) {
        // He eats the steak: the meat and the knife go.
        HideTarget(0);
        // Undoes the activation at the top of this same call.
        HideTarget(3);
    }
    p.istrue = true;
    ++ValueCorrect;

    // Hint record j belongs to the j-th step of the order 1, 2, 0, 3.
    Hint_Level* hints = Hint_Level::instance ? Hint_Level::instance.get() : nullptr;
    // Ends a record completely, flag and picture; arm below sets the flag only and shows nothing.
    auto done = [&](int record) {
        if (!hints) return;
        if (auto* h = hints->hintAt(record)) {
            h->isOnclickHint = false;
            if (h->Hint) h->Hint->setActive(false);
        }
    };
    auto arm = [&](int record) {
        if (auto* h = hints ? hints->hintAt(record) : nullptr) h->isOnclickHint = true;
    };
    auto armed = [&](int record) {
        auto* h = hints ? hints->hintAt(record) : nullptr;
        return h && h->isOnclickHint;
    };
    auto placed = [this](int k) {
        const Objects* o = Piece(k);
        return o && o->istrue;
    };
    if (IsPiece(p, 1)) {
        eng::log("================ Hint 1 =================");
        done(0);
        // In the usual order piece 2 has just been unlocked, so record 1 is armed; record 2 is the
        // choice when piece 2 already counts as placed.
        if (!placed(2)) arm(1);
        else if (!placed(0)) arm(2);
    } else if (IsPiece(p, 2)) {
        eng::log("===================Hint 2===========");
        done(1);
        // While record 0 is still armed, the hint for piece 1 is pending and no later one is armed
        // beside it.
        if (!placed(0) && !armed(0)) arm(2);
    } else if (IsPiece(p, 0)) {
        eng::log("===================Hint 3===========");
        done(2);
        if (!placed(3) && !armed(0)) arm(3);
    } else if (IsPiece(p, 3)) {
        eng::log("===================Hint 3===========");
        done(3);
    }
    OnCollider();
    if (Ovrin::GameMng::GameUICtr::GameUICtr::instance) Ovrin::GameMng::GameUICtr::GameUICtr::instance->isRewardHint = true;
    eng::log("Dung VI TRI");
}

void level26::Return(Objects& p, int k) {
    StandardLevel::Return(p, k);
    // Runs after the base return so that this position is the one that stands. Local coordinates
    // are copied, so both nodes need the same parent frame for the piece to land on posMeat.
    if (IsPiece(p, 3) && posMeat && p.obj) p.obj->transform().setLocalPosition(posMeat->transform().localPosition());
}

void level26::CheckAnimSkeleton() {
    if (Skeleton_human) Skeleton_human->setAnimation(0, "happy", true);
}

void level26::WinHook(int hook) {
    if (hook == HideCloud && Cloud) Cloud->setActive(false);
    if (hook == Happy) CheckAnimSkeleton();
}
