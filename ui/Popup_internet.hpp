#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Node.hpp"
#include "ui/PopupBase.hpp"

// Covers the level when the device has no connection at start; its retry button checks
// again. It does not watch the connection by itself.
class Popup_internet : public Ovrin::GameMng::GameCtr::Popup::PopupBase {
public:
    // Its base, template fields and bindable methods.
    static void describe(eng::ComponentType<Popup_internet>& t);

    eng::Ref<eng::Node> loading; // shown while a retry is pending

    bool CheckInternetConnection();
    void CheckOnInternet();
    void OnInternet();
    // The retry button: closes when connected, otherwise checks again after 0.1 s.
    void CloseInternet();
    // Back is a retry: it never lets the player past the popup without a connection.
    void OnBack() override { CloseInternet(); }

protected:
    void onFirstFrame() override { CheckOnInternet(); }

private:
    void showLoading(bool on);
};
