#include "levels/level17.hpp"

#include "drag/Hint_Level.hpp"
#include "engine/assets/Registry.hpp"
#include "engine/core/Log.hpp"
#include "ui/GameUICtr.hpp"

#include <array>

using Ovrin::GameMng::DragManager::LevelTable;
using Ovrin::GameMng::DragManager::StandardLevel;
using Ovrin::Script_Level::Hint_Level;

namespace {
LevelTable levelSeventeenTable() {
    LevelTable t = LevelTable::withDoubleTolerance(0.8);
    // Pieces 1 and up share the row; the rainbow stays where the template put it.
    t.row = LevelTable::Row::KeptHeightLeavingOne;
    t.rowLeftInPlace = 0;
    t.win = LevelTable::winWithSoundAfterHiding();
    return t;
}
// Grab adjustments of pieces 1, 2 and 3; piece 0 keeps the offset its record holds.
constexpr std::array<glm::vec2, 3> rowGrab{{{-0.5f, -0.5f}, {0.2f, -0.5f}, {0.8f, -0.5f}}};
} // namespace

level17::level17() : StandardLevel(levelSeventeenTable()) {}

void level17::CheckMouseDown() {
    PickPieces(PickScale(), [this](Objects& p, glm::vec2 d) {
        for (int k = 1; k <= 3 && k < static_cast<int>(Puzzles.size()); ++k)
            if (IsPiece(p, k)) {
                p.posStartX = d.x + rowGrab[static_cast<std::size_t>(k - 1)].x;
                p.posStartY = d.y + rowGrab[static_cast<std::size_t>(k - 1)].y;
            }
    });
}

glm::vec2 level17::GrabAtCentre(int k) const {
    if (k >= 1 && k <= 3) return rowGrab[static_cast<std::size_t>(k - 1)];
    if (k == 0 && !Puzzles.empty()) return {Puzzles[0].posStartX, Puzzles[0].posStartY};
    return {0.0f, 0.0f};
}

void level17::Place(Objects& p, int k) {
    if (p.objTarget) p.objTarget->setActive(true);
    if (eye) eye->setActive(false);
    p.obj->setActive(false);
    p.istrue = true;
    ++ValueCorrect;
    if (Hint_Level::instance) {
        // The template holds hint records for the cloud and the rainbow only; higher pieces have none.
        if (k < static_cast<int>(Hint_Level::instance->obj_hints.size()))
            if (auto* h = Hint_Level::instance->hintAt(k); h && h->Hint) h->Hint->setActive(false);
        if (IsPiece(p, 0)) {
            // The rainbow's hint was handed on by the cloud; placing the rainbow ends it.
            eng::log("================ Hint 1 =================");
            if (auto* h = Hint_Level::instance->hintAt(1)) {
                h->isOnclickHint = false;
                if (h->Hint) h->Hint->setActive(false);
            }
        }
    }
    if (Ovrin::GameMng::GameUICtr::GameUICtr::instance)
        Ovrin::GameMng::GameUICtr::GameUICtr::instance->isRewardHint = true;
    eng::log("Dung VI TRI");
}

void level17::describe(eng::ComponentType<level17>& t) {
    t.base<StandardLevel>().field("eye", &level17::eye);
}
