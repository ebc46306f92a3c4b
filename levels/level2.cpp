/*
 * Registers the base level under its own type without extra fields.
 */
#include "levels/level2.hpp"

#include "engine/assets/Registry.hpp"

using Ovrin::GameMng::DragManager::StandardLevel;

void level2::describe(eng::ComponentType<level2>& t) { t.base<StandardLevel>(); }
