#pragma once
// 2D box colliders, the point query, and pointer events on a collider's node.
#include "engine/core/Component.hpp"
#include "engine/core/Scene.hpp"

#include <glm/glm.hpp>
#include <vector>

namespace eng {

class BoxCollider2D : public Component {
public:
    glm::vec2 size{1, 1};   // local units of its node
    glm::vec2 offset{0, 0}; // centre, local units

    std::string_view typeName() const override { return "BoxCollider2D"; }
    // True when the world point lies inside the box as the node's world transform places it.
    bool containsWorldPoint(const glm::vec2& world) const;

protected:
    void onCreate() override;
};

// Components on a collider's node get these when a touch begins on that collider,
// every later frame while it stays down, and when it ends.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown() {}
    virtual void onPointerDrag() {}
    virtual void onPointerUp() {}
};

class Physics2D {
public:
    // The enabled collider on a live node containing the point and drawn on top:
    // highest sorting order (of a Sortable on its node, else 0), then latest in
    // draw (depth-first tree) order. Null when none contains it.
    static BoxCollider2D* pointHit(const glm::vec2& worldPoint);
    static BoxCollider2D* pointHit(Scene& scene, const glm::vec2& worldPoint);
};

// Tracks the scene's colliders and dispatches pointer events in the input phase.
class ColliderSystem : public SceneSystem {
public:
    Phase phase() const override { return Phase::Input; }
    void run(Scene& scene) override;
    void add(BoxCollider2D& c) { colliders_.emplace_back(&c); }
    BoxCollider2D* pointHit(Scene& scene, const glm::vec2& worldPoint);
    Node* pressedNode() const { return pressed_.get(); }

private:
    std::vector<Ref<BoxCollider2D>> colliders_;
    Ref<Node> pressed_;
};

} // namespace eng
