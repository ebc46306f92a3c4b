#include "levels/lv4.hpp"

#include "engine/assets/Registry.hpp"

using Ovrin::GameMng::DragManager::LevelTable;

namespace {
LevelTable levelFourShippedTable() {
    LevelTable t;
    t.row = LevelTable::Row::QuarterRow;
    t.grabPerPiece = false;
    t.hintHandOff = LevelTable::HintHandOff::None;
    using S = LevelTable::Step;
    // NOTE: the question is moved on too, although this win is otherwise bare: without it the
    // next level would open under this level's question.
    t.win = {{S::RaiseLevel}, {S::UpdateQuestion}, {S::ResetCount}, {S::ShowWinImage}, {S::ShowNext}};
    return t;
}
} // namespace

lv4::lv4() : StandardLevel(levelFourShippedTable()) {}

void lv4::describe(eng::ComponentType<lv4>& t) { t.base<StandardLevel>().field("SpriteShirt2", &lv4::SpriteShirt2); }

void lv4::LevelComplete() {
    if (ValueCorrect >= curValueCorrect) won_ = true;
    StandardLevel::LevelComplete();
}

// Placement without the hint step or its log line: the order locks and the coat swap.
void lv4::Place(Objects& p, int k) {
    StandardLevel::ShowPlaced(p, k);
    if (IsPiece(p, 1)) {
        if (auto* coat = Piece(2)) coat->istrue = false;
    } else if (IsPiece(p, 2)) {
        if (auto* boots = Piece(0)) boots->istrue = false;
    }
    ++ValueCorrect;
    const Objects* coat = Piece(2);
    if (coat && coat->objTarget && p.objTarget == coat->objTarget) {
        coat->objTarget->setActive(false);
        if (const Objects* shirt = Piece(1); shirt && shirt->objTarget) shirt->objTarget->setActive(false);
        if (SpriteShirt2) SpriteShirt2->setActive(true);
    }
}
