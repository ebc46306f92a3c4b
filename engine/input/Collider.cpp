/*
 * Finds the topmost box under a world point and turns the frame's pointer state into calls on the
 * components of the box's node. Colliders register themselves on creation; the input phase tests
 * for a hit only when the pointer goes down. The node hit then stays the target until release, so
 * drags reach it even after the pointer has left the box.
 */
#include "engine/input/Collider.hpp"

#include "engine/core/Node.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Sortable.hpp"

#include <cmath>
#include <unordered_map>

namespace eng {

void BoxCollider2D::onCreate() { scene().system<ColliderSystem>().add(*this); }

bool BoxCollider2D::containsWorldPoint(const glm::vec2& world) const {
    const glm::vec3 local = transform().inverseTransformPoint(glm::vec3(world, 0.0f));
    const glm::vec2 d = glm::vec2(local) - offset;
    // Edges count as inside, and a negative size acts like a positive one. Size (2, 1) with offset
    // (1, 0) covers x 0 to 2 and y -0.5 to 0.5.
    return std::fabs(d.x) <= 0.5f * std::fabs(size.x) && std::fabs(d.y) <= 0.5f * std::fabs(size.y);
}

BoxCollider2D* Physics2D::pointHit(const glm::vec2& p) {
    Scene* s = Scene::current();
    return s ? pointHit(*s, p) : nullptr;
}

BoxCollider2D* Physics2D::pointHit(Scene& scene, const glm::vec2& p) {
    return scene.system<ColliderSystem>().pointHit(scene, p);
}

BoxCollider2D* ColliderSystem::pointHit(Scene& scene, const glm::vec2& p) {
    // Colliders are not taken off the list when destroyed; their empty refs are dropped here,
    // before the loop below dereferences them.
    std::erase_if(colliders_, [](const Ref<BoxCollider2D>& c) { return !c; });
    std::vector<BoxCollider2D*> hits;
    for (auto& c : colliders_)
        if (c->isLive() && !c->node().pendingDestroy() && c->containsWorldPoint(p)) hits.push_back(c.get());
    if (hits.empty()) return nullptr;
    if (hits.size() == 1) return hits.front();
    // Draw order only matters when several overlap, so the tree walk happens only then.
    std::unordered_map<const Node*, std::size_t> drawIndex;
    std::size_t next = 0;
    auto walk = [&](auto& self, const Node& n) -> void {
        // Parents are numbered before their children, so at equal sorting order a child beats its
        // parent.
        drawIndex[&n] = next++;
        for (const auto& ch : n.children()) self(self, *ch);
    };
    for (const auto& r : scene.roots()) walk(walk, *r);
    auto order = [](const BoxCollider2D* c) {
        for (const auto& comp : c->node().components())
            if (auto* s = dynamic_cast<const Sortable*>(comp.get())) return s->sortingOrder();
        return 0;
    };
    BoxCollider2D* best = hits.front();
    for (BoxCollider2D* c : hits) {
        const int oc = order(c), ob = order(best);
        if (oc > ob || (oc == ob && drawIndex[&c->node()] > drawIndex[&best->node()])) best = c;
    }
    return best;
}

void ColliderSystem::run(Scene& scene) {
    auto forHandlers = [](Node& n, void (PointerHandler::*fn)()) {
        // Handlers may add or remove components, so the loop runs over a copy of refs and rechecks
        // each one before its call.
        std::vector<Ref<Component>> comps(n.components().begin(), n.components().end());
        for (auto& c : comps)
            if (c && c->isLive())
                if (auto* h = dynamic_cast<PointerHandler*>(c.get())) (h->*fn)();
    };
    Camera* cam = Camera::main();
    if (Input::pointerWentDown() && cam) {
        const glm::vec3 w = cam->screenToWorld(Input::pointerPosition());
        pressed_.reset();
        if (BoxCollider2D* hit = pointHit(scene, glm::vec2(w))) {
            pressed_ = Ref<Node>(&hit->node());
            forHandlers(hit->node(), &PointerHandler::onPointerDown);
        }
    } else if (Input::pointerHeld() && pressed_) {
        forHandlers(*pressed_, &PointerHandler::onPointerDrag);
    }
    // Not an else branch: a frame with both press and release delivers down and then up.
    if (Input::pointerReleased() && pressed_) {
        Ref<Node> n = pressed_;
        // Cleared before the handlers run, so pressedNode() is already null inside onPointerUp.
        pressed_.reset();
        if (n) forHandlers(*n, &PointerHandler::onPointerUp);
    }
}

} // namespace eng
