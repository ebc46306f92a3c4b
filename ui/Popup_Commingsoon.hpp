#pragma once
#include "ui/PopupBase.hpp"

// Shown after the last level; its close button is bound to Close in the scene.
class Popup_Commingsoon : public Ovrin::GameMng::GameCtr::Popup::PopupBase {
public:
};
