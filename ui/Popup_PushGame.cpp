/*
 * Registers the type on top of PopupBase, whose behaviour it keeps unchanged.
 */
#include "ui/Popup_PushGame.hpp"

#include "engine/assets/Registry.hpp"

void Popup_PushGame::describe(eng::ComponentType<Popup_PushGame>& t) { t.base<PopupBase>(); }
