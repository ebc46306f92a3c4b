#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "ui/PopupBase.hpp"

// The cross-promotion panel; scene buttons open and close it, and its link button calls
// Mav_Interface::OnOpenGamePush.
class Popup_PushGame : public Ovrin::GameMng::GameCtr::Popup::PopupBase {
public:
    // Its base, template fields and bindable methods.
    static void describe(eng::ComponentType<Popup_PushGame>& t);
};
