#pragma once
#include "engine/core/Component.hpp"

namespace Ovrin::GameMng::GameCtr::Popup {

class PopupBase;

// The Back key (a phone's Back, Escape on desktop) closes what lies on top: the topmost
// open popup, as its own close button would, else the open settings menu. On the bare play
// screen it does nothing: a press must never end a level, and there is nothing to go back to.
class BackKey : public eng::Component {
public:
    // The open popup drawn over every other open one, or null.
    static PopupBase* TopmostOpenPopup(eng::Scene& scene);

protected:
    void onFrame() override;
};

} // namespace Ovrin::GameMng::GameCtr::Popup
