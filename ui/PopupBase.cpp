/*
 * Shows or hides a panel and mirrors that state in isOpened and in the popup manager's shared
 * flag, which Popup_Mng::LevelInputBlocked reads.
 */
#include "ui/PopupBase.hpp"

#include "engine/assets/Registry.hpp"
#include "engine/core/Log.hpp"
#include "ui/Popup_Mng.hpp"

namespace Ovrin::GameMng::GameCtr::Popup {

void PopupBase::Open() {
    isOpened = true;
    if (Popup) Popup->setActive(true);
    // Without a manager the panel still opens, but level input is not blocked.
    if (Popup_Mng::instance) Popup_Mng::instance->isRaycastDragLevel = true;
    else eng::log("PopupBase.Open: no popup manager in the scene");
}

void PopupBase::Close() {
    isOpened = false;
    if (Popup) Popup->setActive(false);
    if (Popup_Mng::instance) Popup_Mng::instance->isRaycastDragLevel = false;
}

void PopupBase::describe(eng::ComponentType<PopupBase>& t) {
    t.field("Popup", &PopupBase::Popup)
        .method("Open", &PopupBase::Open)
        .method("Close", &PopupBase::Close);
}

} // namespace Ovrin::GameMng::GameCtr::Popup
