/*
 * Registers the shared popup manager and lets a template preset the flag that PopupBase writes and
 * LevelInputBlocked reads.
 */
#include "ui/Popup_Mng.hpp"

#include "engine/assets/Registry.hpp"
#include "game/Single.hpp"

namespace Ovrin::GameMng::GameCtr::Popup {

void Popup_Mng::onCreate() { snapfit::registerOrDestroySelf(instance, *this); }

void Popup_Mng::describe(eng::ComponentType<Popup_Mng>& t) {
    t.field("isRaycastDragLevel", &Popup_Mng::isRaycastDragLevel)
        .field("PopupRate", &Popup_Mng::PopupRate);
}

} // namespace Ovrin::GameMng::GameCtr::Popup
