#pragma once
// Registers the engine's own component types (Camera, BoxCollider2D, ...) for templates.
// The app calls it once at start, before the game's own registration.
#include "engine/assets/Registry.hpp"

namespace eng {

void registerEngineComponents(ComponentRegistry& registry);

} // namespace eng
