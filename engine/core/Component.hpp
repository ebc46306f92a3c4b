#pragma once
// Behaviour attached to a node. Lifecycle, all on the main thread:
//   onCreate     when the node is first active in the hierarchy (at once for live nodes)
//   onEnable / onDisable   each time the component becomes live / stops being live
//   onFirstFrame once, at the start of the next frame step, before its first onFrame
//   onFrame      every frame while live
//   onDestroy    when the node is really removed
#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

namespace eng {

class Node;
class Scene;
class Transform;

class Component : public Object {
public:
    Component();
    ~Component() override;

    Node& node() const { return *node_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an active node, and not being removed.
    bool isLive() const { return live_; }
    bool created() const { return created_; }

    // Starts a routine owned by this component; it runs at once up to its first wait
    // and ends, wherever it is, when this component is destroyed.
    void startRoutine(Routine routine);
    void stopAllRoutines();
    // Calls fn after `seconds` of game time unless this component is gone by then.
    void invoke(std::function<void()> fn, float seconds);

    // Type name as registered for templates; also used in logs. A type need not override it:
    // the registry names each type it registers (nameType), and an override that says something
    // else is refused at registration.
    virtual std::string_view typeName() const;
    // The name typeName() reports for components of exactly `type`; the first name given stays.
    static void nameType(std::type_index type, std::string name);

    // A small tag a layer puts on its own component types, so that a walk it makes every frame
    // tells them apart without a type probe per component; 0 for every other component.
    std::uint8_t walkRole() const { return walkRole_; }

protected:
    // Only for final types: a walk casts on the strength of the tag.
    void setWalkRole(std::uint8_t role) { walkRole_ = role; }

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onFirstFrame() {}
    virtual void onFrame() {}
    virtual void onDestroy() {}

private:
    friend class Node;
    friend class Scene;
    void updateLiveness(); // called when the node's hierarchy activity or the flag changes

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool firstFrameQueued_ = false;
    bool firstFrameDone_ = false;
    bool destroyed_ = false;
    bool destroyCalled_ = false; // onDestroy has run (checked: once)
    std::uint8_t walkRole_ = 0;
    std::size_t orderSlot_ = 0; // position in the scene's creation-order list
};

} // namespace eng
