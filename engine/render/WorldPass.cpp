#include "engine/render/WorldPass.hpp"

#include <algorithm>

namespace eng {

void WorldPass::collect(const Node& node) {
    // Nothing below an inactive node is live, so its whole subtree is skipped.
    if (!node.activeSelf() || node.pendingDestroy()) return;
    for (const auto& c : node.components()) {
        if (!c->isLive()) continue;
        if (const auto* d = dynamic_cast<const WorldDrawable*>(c.get())) entries_.push_back({d->drawSortingOrder(), d});
    }
    for (const auto& child : node.children()) collect(*child);
}

void WorldPass::contribute(Scene& scene, DrawList& list) {
    entries_.clear();
    for (const auto& root : scene.roots()) collect(*root);
    // Stable: equal orders keep tree order.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (const Entry& e : entries_) e.drawable->emit(list.items);
}

} // namespace eng
