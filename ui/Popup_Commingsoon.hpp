#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "ui/PopupBase.hpp"

// Shown after the last level; its close button is bound to Close in the scene.
class Popup_Commingsoon : public Ovrin::GameMng::GameCtr::Popup::PopupBase {
public:
    // Its base, template fields and bindable methods.
    static void describe(eng::ComponentType<Popup_Commingsoon>& t);
};
