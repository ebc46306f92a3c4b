/*
 * Keeps the scene tree linked and runs component callbacks when a node becomes live or stops being
 * live. A node is owned by its parent's child list or, without a parent, by the scene's root list,
 * so moving it means moving its owning pointer. Changes of parent or active flag compare liveness
 * before and after, then walk the subtree when it differs. Callbacks may remove nodes and
 * components, so these walks go over Ref snapshots and not over the member lists.
 */
#include "engine/core/Node.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"

#include <algorithm>

namespace eng {

Node::Node(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

Node::~Node() {
    // Children first, then our components, so that nothing outlives what it hangs on.
    children_.clear();
    components_.clear();
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->activeSelf_) return false;
    return true;
}

// Parents come before their children, so activation runs from the top of the tree down.
void Node::collectSubtree(std::vector<Ref<Node>>& out) {
    out.emplace_back(this);
    for (auto& c : children_) c->collectSubtree(out);
}

void Node::activateTree() {
    std::vector<Ref<Node>> nodes;
    collectSubtree(nodes);
    for (auto& ref : nodes) {
        Node* n = ref.get();
        // Tested again for each node, since an earlier callback may have removed it or switched
        // off one of its ancestors.
        if (!n || !n->activeInHierarchy()) continue;
        std::vector<Ref<Component>> comps(n->components_.begin(), n->components_.end());
        for (auto& cr : comps) {
            if (Component* c = cr.get(); c && !c->created_ && !c->destroyed_) {
                // Set before the call so that a nested activation from inside onCreate does not
                // run it a second time.
                c->created_ = true;
                c->onCreate();
            }
            // Looked up again because onCreate may have removed this component.
            if (Component* c = cr.get()) c->updateLiveness();
        }
    }
}

// Unlike activateTree, this creates nothing and does not skip inactive nodes, as those are the
// ones whose components must learn that they are no longer live.
void Node::deactivateTree() {
    std::vector<Ref<Node>> nodes;
    collectSubtree(nodes);
    for (auto& ref : nodes) {
        Node* n = ref.get();
        if (!n) continue;
        std::vector<Ref<Component>> comps(n->components_.begin(), n->components_.end());
        for (auto& cr : comps)
            if (Component* c = cr.get()) c->updateLiveness();
    }
}

void Node::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive ancestor both values are false, so only the flag changes and the callbacks
    // wait until the ancestor is activated.
    const bool wasLive = activeInHierarchy();
    activeSelf_ = active;
    const bool nowLive = activeInHierarchy();
    if (!wasLive && nowLive)
        activateTree();
    else if (wasLive && !nowLive)
        deactivateTree();
}

// Linear search; -1 means the owning list no longer holds this node, as while it is being
// destroyed.
int Node::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Node::setSiblingIndex(int index) {
    auto& list = scene_->siblingsOf(*this);
    const int from = siblingIndex();
    if (from < 0) return;
    const int last = static_cast<int>(list.size()) - 1;
    // The index counts positions after the move: in A B C D, moving A to 2 gives B C A D. The
    // clamp to the old last index keeps the insert valid, since the list is one shorter after the
    // erase.
    const int to = std::clamp(index, 0, last);
    auto self = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
}

void Node::setAsLastSibling() { setSiblingIndex(static_cast<int>(scene_->siblingsOf(*this).size()) - 1); }

bool Node::isAncestorOf(const Node& other) const {
    for (const Node* p = other.parent_; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

void Node::setParent(Node* newParent, bool keepWorldPosition) {
    if (newParent == parent_) return;
    // Such a move would make the subtree own itself and cut it off from the roots.
    if (newParent == this || (newParent && isAncestorOf(*newParent))) {
        log("setParent refused: '" + name_ + "' cannot become a child of its own descendant");
        return;
    }
    if (newParent && &newParent->scene() != scene_) {
        log("setParent refused: nodes of different scenes");
        return;
    }
    // World values must be read before relinking, because afterwards they would be worked out from
    // the new parent.
    const glm::vec3 worldPos = transform_.position();
    const glm::quat worldRot = transform_.rotation();
    const glm::vec3 worldScale = transform_.lossyScale();
    const bool wasLive = activeInHierarchy();

    auto& from = scene_->siblingsOf(*this);
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    // Ownership is held here between the two lists; erasing the entry while it still owned the
    // node would delete it. The node then becomes the last child of its new parent.
    std::unique_ptr<Node> self = std::move(*it);
    from.erase(it);
    parent_ = newParent;
    (newParent ? newParent->children_ : scene_->roots_).push_back(std::move(self));

    if (keepWorldPosition) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        // World scale is divided by the parent's, per axis: 6 under a parent of 3 gives a local 2.
        // On an axis where the parent's scale is 0, the world value is used as it is.
        const glm::vec3 ps = newParent ? newParent->transform_.lossyScale() : glm::vec3(1.0f);
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        transform_.setLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
    }
    // Callbacks run last, so they see the new parent and the final transform.
    const bool nowLive = activeInHierarchy();
    if (!wasLive && nowLive)
        activateTree();
    else if (wasLive && !nowLive)
        deactivateTree();
}

Node* Node::findDescendant(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (Node* n = c->findDescendant(name)) return n;
    }
    return nullptr;
}

Component& Node::attachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.node_ = this;
    components_.push_back(std::move(component));
    // Registered before onCreate, so a component takes its place in the frame order ahead of those
    // its onCreate adds.
    scene_->registerComponent(c);
    // On a node that is not live, created_ stays false and activateTree runs onCreate later. A
    // node being removed gets no new callbacks.
    if (activeInHierarchy() && !removing_) {
        Ref<Component> ref(&c);
        c.created_ = true;
        c.onCreate();
        if (ref) c.updateLiveness();
    }
    return c;
}

} // namespace eng
