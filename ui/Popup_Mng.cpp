#include "ui/Popup_Mng.hpp"

#include "game/Single.hpp"

namespace Ovrin::GameMng::GameCtr::Popup {

void Popup_Mng::onCreate() { snapfit::registerOrDestroySelf(instance, *this); }

} // namespace Ovrin::GameMng::GameCtr::Popup
