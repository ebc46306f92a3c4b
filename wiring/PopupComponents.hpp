#pragma once
// Registers the popups and the spinner. Call after registerGameComponents (PopupBase).
#include "engine/assets/Registry.hpp"

namespace snapfit {

void registerPopupComponents(eng::ComponentRegistry& registry);

} // namespace snapfit
