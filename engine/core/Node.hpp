#pragma once
// A node of the scene tree: name, tag, own active flag, ordered children, a
// transform and the components that give it behaviour. Parents own children.
#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

class Component;
class Scene;

class Node final : public Object {
public:
    ~Node() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    // Own flag; a node is live only when it and every ancestor are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    Node* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    Node* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    // Index among the parent's children (or among the scene's roots).
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    // nullptr makes it a root. keepWorldPosition keeps world position, rotation and scale.
    void setParent(Node* parent, bool keepWorldPosition = true);
    bool isAncestorOf(const Node& other) const;

    // First descendant (depth first, this node excluded) with that name.
    Node* findDescendant(std::string_view name) const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    // Creates and attaches a component; runs onCreate/onEnable at once when the node is live.
    template <class T, class... Args> T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attachComponent(std::move(c));
        return ref;
    }
    // Attaches a component made elsewhere (the template loader builds them by type name).
    Component& attachComponent(std::unique_ptr<Component> component);
    template <class T> T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = as<T>(c.get())) return t;
        return nullptr;
    }
    template <class T> void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = as<T>(c.get())) out.push_back(t);
        for (const auto& ch : children_) ch->getComponentsInChildren(out, includeInactive);
    }
    // A component as T, or null. A final type with a walk tag (Component::walkRole) is known by
    // its tag, without a type probe: the interface asks for its own types many times a frame.
    template <class T, class C> static T* as(C* c) {
        if constexpr (requires { T::walkTag; }) {
            static_assert(std::is_final_v<T>, "a walk tag names exactly one type");
            return c->walkRole() == T::walkTag ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Marked by Scene::destroy and removed at the end of the frame.
    bool pendingDestroy() const { return pendingDestroy_; }
    // Survives Scene::unloadAll (the scene's keep-alive objects).
    bool keepAcrossLoads() const { return keepAcrossLoads_; }
    void setKeepAcrossLoads(bool keep) { keepAcrossLoads_ = keep; }

private:
    friend class Scene;
    friend class Component;
    Node(Scene& scene, std::string name);
    void activateTree();   // runs onCreate/onEnable where they are due
    void deactivateTree(); // runs onDisable where due
    void collectSubtree(std::vector<Ref<Node>>& out);

    Scene* scene_;
    Node* parent_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    bool keepAcrossLoads_ = false;
    bool removing_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace eng
