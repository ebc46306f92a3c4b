#include "drag/StandardLevel.hpp"

#include "drag/Hint_Level.hpp"
#include "engine/assets/Registry.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "game/GameCtr.hpp"
#include "services/InterstitialPacer.hpp"
#include "ui/GameUICtr.hpp"
#include "ui/PlayUI.hpp"

#include <cmath>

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
    for (int s = 1; s <= 11; ++s) steps.push_back({static_cast<Step>(s)});
    return steps;
}

bool StandardLevel::WithinTolerance(float dx, float dy) const {
    const float ax = std::fabs(dx), ay = std::fabs(dy);
    if (table_.toleranceInDouble)
        return static_cast<double>(ax) <= table_.toleranceDouble && static_cast<double>(ay) <= table_.toleranceDouble;
    return ax <= table_.tolerance && ay <= table_.tolerance;
}

void StandardLevel::ScreenCam() {
    glm::vec2 a, b;
    ViewCorners(a, b);
    const float quarter = b.y + (b.y - a.y) * -0.25f * 3.0f;
    switch (table_.row) {
    case LevelTable::Row::KeptHeight: LayoutRow(false, 0.0f); break;
    case LevelTable::Row::QuarterRow: LayoutRow(true, quarter); break;
    case LevelTable::Row::QuarterRowLowered: LayoutRow(true, quarter + table_.rowLowered); break;
    case LevelTable::Row::KeptHeightLeavingOne: LayoutRowLeavingOne(a, b); break;
    }
}

void StandardLevel::LayoutRowLeavingOne(glm::vec2 a, glm::vec2 b) {
    // One slot fewer than pieces: with a single piece there is no row to cut.
    if (Puzzles.size() < 2) {
        eng::log("a row that leaves one piece in place needs two pieces, the level has " +
                 std::to_string(Puzzles.size()) + "; the row is left as the template put it");
        return;
    }
    const float slot = (b.x - a.x) / static_cast<float>(Puzzles.size() - 1);
    posCam = a.x + slot * 0.5f;
    for (auto& p : Puzzles) {
        if (!p.obj || IsPiece(p, table_.rowLeftInPlace)) continue;
        p.obj->transform().setPosition(glm::vec2(posCam, p.obj->transform().position().y));
        posCam += slot;
    }
}

void StandardLevel::CheckMouseDown() {
    PickPieces(PickScale(), [this](Objects& p, glm::vec2 d) {
        if (!table_.grabPerPiece) {
            p.posStartX = d.x;
            p.posStartY = d.y;
            return;
        }
        for (int k = 0; k < 3; ++k) // each identity test on its own
            if (IsPiece(p, k)) {
                p.posStartX = d.x + table_.grab[static_cast<std::size_t>(k)].x;
                p.posStartY = d.y + table_.grab[static_cast<std::size_t>(k)].y;
            }
    });
}

glm::vec2 StandardLevel::GrabAtCentre(int k) const {
    if (!table_.grabPerPiece) return {0.0f, 0.0f};
    if (k >= 0 && k < static_cast<int>(table_.grab.size())) return table_.grab[static_cast<std::size_t>(k)];
    // Higher pieces keep their record's hold.
    if (k >= 0 && k < static_cast<int>(Puzzles.size())) {
        const Objects& p = Puzzles[static_cast<std::size_t>(k)];
        return {p.posStartX, p.posStartY};
    }
    return {0.0f, 0.0f};
}

void StandardLevel::CheckMouseUp() {
    const bool released = eng::Input::pointerReleased();
    for (std::size_t i = 0; i < Puzzles.size(); ++i) {
        Objects& p = Puzzles[i];
        if (!p.obj) continue;
        if (p.selected) {
            const glm::vec2 q = TouchWorld();
            p.obj->transform().setPosition(glm::vec2(q.x - p.posStartX + table_.follow.x, q.y - p.posStartY + table_.follow.y));
        }
        if (!released) continue;
        if (p.istrue) {
            Return(p, static_cast<int>(i));
        } else {
            if (p.objTarget) p.posTarget = glm::vec2(p.objTarget->transform().position());
            p.objDrag = glm::vec2(p.obj->transform().position());
            if (p.objTarget && WithinTolerance(p.objDrag.x - p.posTarget.x, p.objDrag.y - p.posTarget.y))
                Place(p, static_cast<int>(i));
            else
                Return(p, static_cast<int>(i));
        }
        p.selected = false;
    }
    if (table_.winCheckAfterRelease) LevelComplete();
}

void StandardLevel::ShowPlaced(Objects& p, int) {
    if (p.objTarget) p.objTarget->setActive(true);
    p.obj->setActive(false);
    p.istrue = true;
}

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

void StandardLevel::PlacementLog(Objects&, int) { eng::log("Dung VI TRI"); }

void StandardLevel::HintHandOff(Objects& p) {
    if (!Hint_Level::instance) return;
    Hint_Level& hints = *Hint_Level::instance;
    auto arm = [&hints](int k, bool on) {
        if (auto* h = hints.hintAt(k)) h->isOnclickHint = on;
    };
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
        if (!placed(2) && !armed(0)) arm(2, true);
    } else if (IsPiece(p, 2)) {
        eng::log("===================Hint 3===========");
        arm(2, false);
    }
}

void StandardLevel::LevelComplete() {
    if (ValueCorrect < curValueCorrect) return;
    for (const auto& s : table_.win) RunWinStep(s);
    eng::log("================== Win ======================"); // as the framework's own win check does
}

void StandardLevel::RunWinStep(const LevelTable::WinStep& s) {
    using Step = LevelTable::Step;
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
