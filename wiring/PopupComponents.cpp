/*
 * Registers three popups on top of PopupBase, and the Loading component, with their fields and
 * methods listed in place.
 */
#include "wiring/PopupComponents.hpp"

#include "ui/Loading.hpp"
#include "ui/PopupBase.hpp"
#include "ui/Popup_PushGame.hpp"
#include "ui/Popup_Rate.hpp"
#include "ui/Popup_internet.hpp"

namespace snapfit {

void registerPopupComponents(eng::ComponentRegistry& reg) {
    using Ovrin::GameMng::GameCtr::Popup::PopupBase;
    reg.type<Popup_Rate>("Popup_Rate")
        .base<PopupBase>()
        .field("levelRate", &Popup_Rate::levelRate)
        .method("CheckShowRate", &Popup_Rate::CheckShowRate)
        .method("_OnclickBtnRate", &Popup_Rate::_OnclickBtnRate);
    // CloseInternet serves the retry button; CheckInternetConnection and OnInternet are not
    // listed, so this registration does not let a template bind them.
    reg.type<Popup_internet>("Popup_internet")
        .base<PopupBase>()
        .field("loading", &Popup_internet::loading)
        .method("CloseInternet", &Popup_internet::CloseInternet)
        .method("CheckOnInternet", &Popup_internet::CheckOnInternet);
    // With nothing of its own listed, this popup offers templates only what PopupBase does.
    reg.type<Popup_PushGame>("Popup_PushGame").base<PopupBase>();
    reg.type<Loading>("Loading").field("Rotation", &Loading::Rotation);
}

} // namespace snapfit
