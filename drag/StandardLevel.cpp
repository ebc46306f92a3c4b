/*
 * Extends the drag pass with a hint hand-off after each placement and a win sequence driven by
 * table_. Place counts the piece and then, unless the table says None, hides its hint, enables the
 * hint boxes and sets the reward flag. Once enough pieces are placed, LevelComplete runs the
 * table's steps in list order; a Hook step calls WinHook with the step's own value.
 */
#include "drag/StandardLevel.hpp"

#include "drag/Hint_Level.hpp"
#include "engine/assets/Registry.hpp"
#include "engine/core/Log.hpp"
#include "game/GameCtr.hpp"
#include "services/InterstitialPacer.hpp"
#include "ui/GameUICtr.hpp"
#include "ui/PlayUI.hpp"

namespace Ovrin::GameMng::DragManager {

using Ovrin::Script_Level::Hint_Level;
namespace gc = Ovrin::GameMng::GameCtr;
namespace ui = Ovrin::GameMng::GameUICtr;

std::vector<LevelTable::WinStep> LevelTable::winWithSoundAfterHiding() {
    using S = Step;
    return {{S::DisarmHint}, {S::Particles},    {S::RaiseLevel}, {S::UpdateQuestion},
            {S::ResetCount}, {S::ShowWinImage}, {S::ShowNext},   {S::HidePieces},
            {S::Vibrate},    {S::WinSound},     {S::Interstitial}};
}

std::vector<LevelTable::WinStep> LevelTable::standardWin() {
    std::vector<WinStep> steps;
    // Walks the enum by value, so the order in which Step declares its members is the order of the
    // win, and a member added between these two joins it.
    for (int s = static_cast<int>(Step::DisarmHint); s <= static_cast<int>(Step::Interstitial); ++s)
        steps.push_back({static_cast<Step>(s)});
    return steps;
}

// Replaces the base version instead of calling it, so that the hint work falls between the count
// and the log line.
void StandardLevel::Place(Objects& p, int k) {
    ShowPlaced(p, k);
    ++ValueCorrect;
    if (table_.hintHandOff != LevelTable::HintHandOff::None) {
        if (Hint_Level::instance)
            if (auto* h = Hint_Level::instance->hintAt(k); h && h->Hint) h->Hint->setActive(false);
        if (table_.hintHandOff == LevelTable::HintHandOff::Standard) HintHandOff(p);
        OnCollider();
        if (ui::GameUICtr::instance) ui::GameUICtr::instance->isRewardHint = true;
    }
    PlacementLog(p, k);
}

// Passes the armed flag on among pieces 0, 1 and 2. Placing 0 arms 1, or 2 if 1 is already placed;
// later pieces change no flags.
void StandardLevel::HintHandOff(Objects& p) {
    if (!Hint_Level::instance) return;
    Hint_Level& hints = *Hint_Level::instance;
    auto arm = [&hints](int k, bool on) {
        if (auto* h = hints.hintAt(k)) h->isOnclickHint = on;
    };
    // An absent piece counts as not placed; arming it does nothing if it has no hint either.
    auto placed = [this](int k) {
        const Objects* o = Piece(k);
        return o && o->istrue;
    };
    auto armed = [&hints](int k) {
        auto* h = hints.hintAt(k);
        return h && h->isOnclickHint;
    };
    if (IsPiece(p, 0)) {
        eng::log("================ Hint 1 =================");
        arm(0, false);
        if (!placed(1)) arm(1, true);
        else if (!placed(2)) arm(2, true);
    } else if (IsPiece(p, 1)) {
        eng::log("===================Hint 2===========");
        arm(1, false);
        // If hint 0 is still armed, piece 1 was placed out of turn and hint 0 stays the current
        // one. Placing 0 later finds 1 placed and arms 2.
        if (!placed(2) && !armed(0)) arm(2, true);
    } else if (IsPiece(p, 2)) {
        eng::log("===================Hint 3===========");
        arm(2, false);
    }
}

void StandardLevel::LevelComplete() {
    // After a ResetCount step the count is 0, so with a positive curValueCorrect the next call
    // stops here and the win runs once.
    if (ValueCorrect < curValueCorrect) return;
    RunWinSequence();
}

void StandardLevel::RunWinSequence() {
    // The loop walks table_.win itself, so a WinHook must not add or remove steps.
    for (const auto& s : table_.win) RunWinStep(s);
    eng::log("================== Win ======================"); // the same line as DragBase's win check
}

void StandardLevel::RunWinStep(const LevelTable::WinStep& s) {
    using Step = LevelTable::Step;
    // Each step checks its own instance, so a missing one skips that step and the rest still run.
    switch (s.step) {
    case Step::DisarmHint:
        if (ui::GameUICtr::instance) ui::GameUICtr::instance->isRewardHint = false;
        break;
    case Step::Particles:
        if (ui::GameUICtr::instance) ui::GameUICtr::instance->OnParticleEffect();
        break;
    case Step::RaiseLevel:
        if (gc::GameCtr::instance) gc::GameCtr::instance->_index += 1;
        break;
    case Step::UpdateQuestion:
        if (gc::GameCtr::instance) gc::GameCtr::instance->UpdateTextLocalize();
        break;
    case Step::ResetCount: ValueCorrect = 0; break;
    case Step::ShowWinImage:
        if (ui::PlayUIMng::PlayUI::instance) ui::PlayUIMng::PlayUI::instance->ShowWinImage();
        break;
    case Step::ShowNext:
        if (ui::PlayUIMng::PlayUI::instance) ui::PlayUIMng::PlayUI::instance->ShowNextButton();
        break;
    case Step::Vibrate: vibration(); break;
    case Step::WinSound: SoundWin(); break;
    case Step::HidePieces:
        // Hides placed and unplaced pieces alike; the targets ShowPlaced turned on are left as
        // they are.
        for (auto& p : Puzzles)
            if (p.obj) p.obj->setActive(false);
        break;
    case Step::Interstitial:
        if (InterstitialPacer::instance) InterstitialPacer::instance->ShowInterAds();
        break;
    case Step::Hook: WinHook(s.hook); break;
    }
}

void StandardLevel::describe(eng::ComponentType<StandardLevel>& t) { t.base<DragBase>(); }

} // namespace Ovrin::GameMng::DragManager
