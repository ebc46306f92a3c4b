#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Component.hpp"

namespace Ovrin::GameMng::GameCtr::Popup {
// Holds the one flag that keeps the level from taking touches while a popup is open.
class Popup_Mng : public eng::Component {
public:
    // Its base, template fields and bindable methods.
    static void describe(eng::ComponentType<Popup_Mng>& t);

    static inline eng::Ref<Popup_Mng> instance;
    bool isRaycastDragLevel = false;
    eng::Ref<eng::Node> PopupRate; // kept with the manager; nothing reads it

    // True while a popup blocks level input (false when no manager is registered).
    static bool LevelInputBlocked() { return instance && instance->isRaycastDragLevel; }

protected:
    void onCreate() override;
};

} // namespace Ovrin::GameMng::GameCtr::Popup
