#include "levels/level5.hpp"

#include "drag/Hint_Level.hpp"
#include "engine/assets/Registry.hpp"
#include "engine/core/Log.hpp"
#include "levels/level5_Drag.hpp"

using Ovrin::GameMng::DragManager::LevelTable;
using Ovrin::Script_Level::Hint_Level;

namespace {
LevelTable levelFiveTable() {
    LevelTable t = LevelTable::withDoubleTolerance(0.8);
    using S = LevelTable::Step;
    t.win = {{S::DisarmHint}, {S::Particles}, {S::Hook, 1}, {S::RaiseLevel}, {S::UpdateQuestion}, {S::ResetCount},
             {S::ShowWinImage}, {S::ShowNext}, {S::Vibrate}, {S::WinSound}, {S::HidePieces}, {S::Interstitial}};
    t.winCheckAfterRelease = false; // the handle runs it
    return t;
}
} // namespace

level5::level5() : StandardLevel(levelFiveTable()) {}

void level5::describe(eng::ComponentType<level5>& t) {
    t.base<StandardLevel>()
        .field("Face_angry", &level5::Face_angry)
        .field("Face_blow", &level5::Face_blow)
        .field("trash", &level5::trash)
        .field("Sprite_Body", &level5::Sprite_Body)
        .field("Sprite_Body_Temp", &level5::Sprite_Body_Temp);
}

void level5::CheckMouseUp() {
    const int before = ValueCorrect;
    StandardLevel::CheckMouseUp();
    // NOTE: a handle pulled before the pieces are all in has run its one win check already;
    // the placement that completes the count then runs it, or the level could never be won.
    if (ValueCorrect > before && level5_Drag::instance && level5_Drag::instance->Finished()) LevelComplete();
}

void level5::ShowPlaced(Objects& p, int k) {
    StandardLevel::ShowPlaced(p, k);
    if (!IsPiece(p, 0)) return;
    if (Face_angry) Face_angry->setActive(false);
    if (Face_blow) Face_blow->setActive(true);
    if (auto* hat = Piece(1)) hat->istrue = false;
}

// As the standard hand-off for the horn; the hat arms the stick whenever the horn's record is
// not armed, without asking whether the stick is in.
void level5::HintHandOff(Objects& p) {
    if (IsPiece(p, 0) || !Hint_Level::instance) {
        StandardLevel::HintHandOff(p);
        return;
    }
    Hint_Level& hints = *Hint_Level::instance;
    if (IsPiece(p, 1)) {
        eng::log("===================Hint 2===========");
        if (auto* h = hints.hintAt(1)) h->isOnclickHint = false;
        const auto* first = hints.hintAt(0);
        if (!(first && first->isOnclickHint))
            if (auto* h = hints.hintAt(2)) h->isOnclickHint = true;
    } else if (IsPiece(p, 2)) {
        eng::log("===================Hint 3===========");
        if (auto* h = hints.hintAt(2)) h->isOnclickHint = false;
    }
}

void level5::WinHook(int hook) {
    if (hook != 1) return;
    if (Face_blow) Face_blow->setActive(false);
    if (Sprite_Body) Sprite_Body->setActive(false);
    if (Sprite_Body_Temp) Sprite_Body_Temp->setActive(true);
    if (level5_Drag::instance && level5_Drag::instance->Trash) level5_Drag::instance->Trash->setActive(false);
    if (trash) trash->setActive(true);
}
