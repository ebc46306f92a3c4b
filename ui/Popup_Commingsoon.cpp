/*
 * Registers PopupBase as the base and adds nothing of its own.
 */
#include "ui/Popup_Commingsoon.hpp"

#include "engine/assets/Registry.hpp"

void Popup_Commingsoon::describe(eng::ComponentType<Popup_Commingsoon>& t) { t.base<PopupBase>(); }
