/*
 * Walks the scene tree, gathers live drawables with their sorting orders, sorts them and has each
 * add its items to the list. The entries are rebuilt on every call, while the cast results in
 * known_ and plainTypes_ carry over.
 */
#include "engine/render/WorldPass.hpp"

#include <algorithm>

namespace eng {

const WorldDrawable* WorldPass::drawableOf(const Component& c) {
    const ObjectId id = c.objectId();
    // The generation must match too, or a new object in a reused slot would get the pointer of the
    // one before it.
    if (id.index < known_.size() && known_[id.index].generation == id.generation)
        return known_[id.index].drawable;
    const std::type_info* type = &typeid(c);
    // Keyed by address: a type with a second type_info object would only cost one more cast.
    if (plainTypes_.contains(type)) return nullptr;
    const auto* d = dynamic_cast<const WorldDrawable*>(&c);
    if (!d) {
        plainTypes_.insert(type);
        return nullptr;
    }
    if (id.index >= known_.size()) known_.resize(id.index + 1);
    known_[id.index] = Known{id.generation, d};
    return d;
}

void WorldPass::collect(const Node& node) {
    // Nothing below an inactive node is live, so its whole subtree is skipped.
    if (!node.activeSelf() || node.pendingDestroy()) return;
    for (const auto& c : node.components()) {
        if (!c->isLive()) continue;
        if (const WorldDrawable* d = drawableOf(*c)) entries_.push_back({d->drawSortingOrder(), d});
    }
    for (const auto& child : node.children()) collect(*child);
}

void WorldPass::contribute(Scene& scene, DrawList& list) {
    entries_.clear();
    for (const auto& root : scene.roots()) collect(*root);
    // Stable: equal orders keep tree order.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (const Entry& e : entries_) e.drawable->emit(list.items);
}

} // namespace eng
