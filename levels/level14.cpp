/*
 * Passes the shared grabTwoAtPointEight table to the base level unchanged and registers no fields
 * of its own.
 */
#include "levels/level14.hpp"

#include "engine/assets/Registry.hpp"
#include "levels/Levels9to15Table.hpp"

level14::level14() : StandardLevel(snapfit::levels::grabTwoAtPointEight()) {}

void level14::describe(eng::ComponentType<level14>& t) { t.base<Ovrin::GameMng::DragManager::StandardLevel>(); }
