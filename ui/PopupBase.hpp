#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Node.hpp"

namespace Ovrin::GameMng::GameCtr::Popup {
// Base of every popup: shows and hides its panel and blocks level input meanwhile.
class PopupBase : public eng::Component {
public:
    // Its base, template fields and bindable methods.
    static void describe(eng::ComponentType<PopupBase>& t);

    bool isOpened = false;
    eng::Ref<eng::Node> Popup;

    virtual void Open();
    virtual void Close();
    // The Back key on this popup, when it is the topmost: what its close button does.
    virtual void OnBack() { Close(); }
};

} // namespace Ovrin::GameMng::GameCtr::Popup
