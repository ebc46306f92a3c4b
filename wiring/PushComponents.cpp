/*
 * Registers Cloud_Analytics by name alone, listing no fields or methods for it.
 */
#include "wiring/PushComponents.hpp"

#include "engine/assets/Registry.hpp"
#include "services/Cloud_Analytics.hpp"

namespace snapfit {

void registerPushComponents(eng::ComponentRegistry& reg) { reg.type<Cloud_Analytics>("Cloud_Analytics"); }

} // namespace snapfit
