#include "ui/BackKey.hpp"

#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "engine/sdk/AdNetwork.hpp"
#include "engine/ui/Canvas.hpp"
#include "ui/PopupBase.hpp"
#include "ui/SettingUI.hpp"

#include <unordered_map>
#include <utility>
#include <vector>

namespace Ovrin::GameMng::GameCtr::Popup {

namespace {
int canvasOrder(const eng::Node& n) {
    for (const eng::Node* p = &n; p; p = p->parent())
        if (const auto* c = p->getComponent<eng::Canvas>()) return c->sortingOrder;
    return 0;
}
} // namespace

PopupBase* BackKey::TopmostOpenPopup(eng::Scene& scene) {
    // Draw order is the canvas's sorting order, then depth-first tree order; the popups
    // are few and Back is rare, so a walk of the tree on each press is cheap enough.
    std::unordered_map<const eng::Node*, std::size_t> drawIndex;
    std::vector<PopupBase*> popups;
    auto walk = [&](auto& self, const eng::Node& n) -> void {
        drawIndex.emplace(&n, drawIndex.size());
        for (const auto& comp : n.components())
            if (auto* p = dynamic_cast<PopupBase*>(comp.get())) popups.push_back(p);
        for (const auto& ch : n.children()) self(self, *ch);
    };
    for (const auto& r : scene.roots()) walk(walk, *r);
    PopupBase* best = nullptr;
    std::pair<int, std::size_t> bestKey{0, 0};
    for (PopupBase* p : popups) {
        if (!p->Popup || !p->Popup->activeInHierarchy()) continue;
        const std::pair<int, std::size_t> key{canvasOrder(*p->Popup), drawIndex[p->Popup.get()]};
        if (!best || key > bestKey) {
            best = p;
            bestKey = key;
        }
    }
    return best;
}

void BackKey::onFrame() {
    if (!eng::Input::backPressed()) return;
    // An open advertisement owns the screen; what lies under it stays as it is.
    if (eng::sdk::AdNetwork::agent().showing() != eng::sdk::AdNetwork::Showing::None) return;
    if (PopupBase* top = TopmostOpenPopup(scene())) {
        top->OnBack();
        return;
    }
    using GameUICtr::PlayUIMng::SettingUI;
    if (SettingUI::instance && SettingUI::instance->isExpanded) SettingUI::instance->ToggleMenu();
}

} // namespace Ovrin::GameMng::GameCtr::Popup
