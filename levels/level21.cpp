#include "levels/level21.hpp"

using Ovrin::GameMng::DragManager::LevelTable;

namespace {
LevelTable levelTwentyOneTable() {
    LevelTable t;
    t.grab = {{{-0.5f, -0.5f}, {0.2f, -0.5f}, {0.8f, -0.5f}}};
    return t;
}
} // namespace

level21::level21() : StandardLevel(levelTwentyOneTable()) {}

void level21::HintHandOff(Objects& p) {
    eng::Ref<eng::Node>* hollow = IsPiece(p, 0) ? &cicrle_3 : IsPiece(p, 1) ? &cicrle_1 : IsPiece(p, 2) ? &cicrle_2 : nullptr;
    if (hollow && *hollow) (*hollow)->setActive(false);
    StandardLevel::HintHandOff(p);
}
