#pragma once
// Registers the engine's own component types (Camera, BoxCollider2D, ...) for templates.
// The app calls it at start, before the game's own registration; a second call does nothing.
#include "engine/assets/Registry.hpp"

namespace eng {

void registerEngineComponents(ComponentRegistry& registry);

} // namespace eng
