/*
 * Sets up a standard level by table alone, with no placement or win overrides.
 */
#include "levels/level12.hpp"

#include "engine/assets/Registry.hpp"
#include "levels/Levels9to15Table.hpp"

namespace {
snapfit::levels::LevelTable levelTwelveTable() {
    auto t = snapfit::levels::grabTwoAtPointEight();
    // Piece 2's grab offset survives, since only win is assigned.
    t.win = snapfit::levels::winSoundAfterHiding();
    return t;
}
} // namespace

level12::level12() : StandardLevel(levelTwelveTable()) {}

void level12::describe(eng::ComponentType<level12>& t) { t.base<Ovrin::GameMng::DragManager::StandardLevel>(); }
