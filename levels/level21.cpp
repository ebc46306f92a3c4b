/*
 * Hides the node that belongs to the placed piece, then lets the base hand the hint on.
 */
#include "levels/level21.hpp"

#include "engine/assets/Registry.hpp"
using Ovrin::GameMng::DragManager::LevelTable;
using Ovrin::GameMng::DragManager::StandardLevel;

namespace {
LevelTable levelTwentyOneTable() {
    // Starts from the plain default table, so the tolerance stays the standard one.
    LevelTable t;
    t.grab = {{{-0.5f, -0.5f}, {0.2f, -0.5f}, {0.8f, -0.5f}}};
    return t;
}
} // namespace

level21::level21() : StandardLevel(levelTwentyOneTable()) {}

void level21::HintHandOff(Objects& p) {
    // Holds the address of the field, so null means no matching piece, while the Ref behind it may
    // still be unset; both are tested before use.
    eng::Ref<eng::Node>* hollow = IsPiece(p, 0)   ? &cicrle_3
                                  : IsPiece(p, 1) ? &cicrle_1
                                  : IsPiece(p, 2) ? &cicrle_2
                                                  : nullptr;
    if (hollow && *hollow) (*hollow)->setActive(false);
    StandardLevel::HintHandOff(p);
}

void level21::describe(eng::ComponentType<level21>& t) {
    t.base<StandardLevel>()
        .field("cicrle_3", &level21::cicrle_3)
        .field("cicrle_1", &level21::cicrle_1)
        .field("cicrle_2", &level21::cicrle_2);
}
