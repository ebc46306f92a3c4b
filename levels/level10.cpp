/*
 * Builds a standard level from the shared grab and win settings, and logs the piece's name ahead
 * of the standard placement log.
 */
#include "levels/level10.hpp"

#include "engine/assets/Registry.hpp"
#include "engine/core/Log.hpp"
#include "levels/Levels9to15Table.hpp"

using snapfit::levels::LevelTable;

namespace {
LevelTable levelTenTable() {
    LevelTable t = snapfit::levels::grabTwoAtPointEight();
    // Only the win steps are replaced; piece 2's grab offset stays.
    t.win = snapfit::levels::winSoundAfterHiding();
    return t;
}
} // namespace

level10::level10() : StandardLevel(levelTenTable()) {}

void level10::PlacementLog(Objects& p, int k) {
    if (p.obj) eng::log(p.obj->name());
    StandardLevel::PlacementLog(p, k);
}

void level10::describe(eng::ComponentType<level10>& t) { t.base<Ovrin::GameMng::DragManager::StandardLevel>(); }
