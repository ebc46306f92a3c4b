/*
 * Asks for a template's sprites before it is shown, by measuring a throwaway copy. prefetchArt
 * sets up the view, builds the copy under an inactive holder and lets collect gather draw items
 * from it; the list is handed on only after the copy is gone.
 */
#include "engine/assets/Prefetch.hpp"

#include "engine/core/Scene.hpp"
#include "engine/render/ArtPrefetch.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"

#include <algorithm>

namespace eng {
namespace {
// Active in the template: itself and every ancestor below the holder.
bool activeBelow(const Node& n, const Node& holder) {
    // The walk stops short of the holder, which is itself inactive and would rule out every node.
    for (const Node* p = &n; p && p != &holder; p = p->parent())
        if (!p->activeSelf()) return false;
    return true;
}

void collect(const Node& n, const Node& holder, DrawList& list) {
    if (!activeBelow(n, holder)) return;
    for (const auto& c : n.components())
        if (const auto* s = dynamic_cast<const SpriteRenderer*>(c.get()); s && s->enabled()) {
            const std::size_t before = list.items.size();
            s->emit(list.items);
            // The copy goes before anyone reads the list.
            for (std::size_t i = before; i < list.items.size(); ++i) list.items[i].source = nullptr;
        }
    for (const auto& child : n.children()) collect(*child, holder, list);
}
} // namespace

std::size_t prefetchArt(const Template& t, Scene& scene) {
    if (!ArtPrefetch::installed()) return 0;
    DrawList list;
    list.screenSize = glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // Without a main camera the list keeps its default view.
    if (const Camera* cam = Camera::main()) {
        list.cameraPosition = glm::vec2(cam->transform().position());
        list.cameraHalfHeight = cam->orthographicSize;
    }
    // An inactive holder: the copy is filled and placed, but nothing in it is created.
    Node& holder = scene.createNode("art prefetch");
    holder.setActive(false);
    for (const Ref<Node>& root : instantiateAll(t, scene, &holder, true))
        if (const Node* r = root.get()) collect(*r, holder, list);
    scene.destroyNow(holder);
    // Items without a sprite have no art to load and are left out of the returned count. A sprite
    // drawn by two nodes still counts twice.
    list.items.erase(std::remove_if(list.items.begin(), list.items.end(), [](const DrawItem& i) { return !i.sprite; }),
                     list.items.end());
    if (!list.items.empty()) ArtPrefetch::want(list);
    return list.items.size();
}

} // namespace eng
