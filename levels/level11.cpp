/*
 * Configures a standard level purely through the table given to its constructor.
 */
#include "levels/level11.hpp"

#include "engine/assets/Registry.hpp"
#include "levels/Levels9to15Table.hpp"

namespace {
snapfit::levels::LevelTable levelElevenTable() {
    auto t = snapfit::levels::grabTwoAtPointEight();
    // Replaces the win steps alone, keeping the grab offset set above.
    t.win = snapfit::levels::winSoundAfterHiding();
    return t;
}
} // namespace

level11::level11() : StandardLevel(levelElevenTable()) {}

void level11::describe(eng::ComponentType<level11>& t) { t.base<Ovrin::GameMng::DragManager::StandardLevel>(); }
