#pragma once
// Registers every game component type, its template fields and its bindable handlers.
// Call after eng::registerEngineComponents.
#include "engine/assets/Registry.hpp"

namespace snapfit {

void registerGameComponents(eng::ComponentRegistry& registry);

} // namespace snapfit
