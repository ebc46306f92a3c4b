/*
 * Opens a popup while the device reports no connection and closes it when a check finds one.
 * CheckOnInternet applies the state at once; CloseInternet, when still offline, keeps the popup
 * open with its loading node shown and schedules CheckOnInternet shortly after.
 */
#include "ui/Popup_internet.hpp"

#include "engine/assets/Registry.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Device.hpp"

bool Popup_internet::CheckInternetConnection() {
    eng::log("===============Check internet============= ");
    return eng::Device::isOnline();
}

void Popup_internet::CheckOnInternet() {
    if (CheckInternetConnection()) {
        Close();
        return;
    }
    eng::log("======================= Mat mang===========");
    OnInternet();
}

void Popup_internet::showLoading(bool on) {
    if (loading) loading->setActive(on);
}

void Popup_internet::OnInternet() {
    showLoading(true);
    Open();
    // The loading node ends up hidden, which also ends the wait that CloseInternet began if the
    // retry is still offline.
    showLoading(false);
}

void Popup_internet::CloseInternet() {
    if (CheckInternetConnection()) {
        Close();
        return;
    }
    Open();
    showLoading(true);
    // Every press schedules its own check; each applies the connection state of its time.
    invoke([this] { CheckOnInternet(); }, 0.1f);
}

void Popup_internet::describe(eng::ComponentType<Popup_internet>& t) {
    t.base<PopupBase>()
        .field("loading", &Popup_internet::loading)
        .method("CloseInternet", &Popup_internet::CloseInternet)
        .method("CheckOnInternet", &Popup_internet::CheckOnInternet);
}
