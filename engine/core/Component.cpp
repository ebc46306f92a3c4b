/*
 * Keeps a component's live state in step with its enabled flag and its node, and hands routines
 * and delayed calls to the scene. updateLiveness fires onEnable or onDisable only when the state
 * really changes. The scene calls here need an attached node; the destructor and setEnabled also
 * cope without one.
 */
#include "engine/core/Component.hpp"

#include "engine/core/Node.hpp"
#include "engine/core/Scene.hpp"

#include <map>

namespace eng {

namespace {
std::map<std::type_index, std::string>& typeNames() {
    static std::map<std::type_index, std::string> names;
    return names;
}
} // namespace

Component::Component() = default;

std::string_view Component::typeName() const {
    const auto& names = typeNames();
    auto it = names.find(typeid(*this));
    return it == names.end() ? std::string_view("Component") : std::string_view(it->second);
}

void Component::nameType(std::type_index type, std::string name) { typeNames().emplace(type, std::move(name)); }

Component::~Component() {
    if (node_) {
        node_->scene().cancelRoutines(*this);
        node_->scene().unregisterComponent(*this);
    }
}

Transform& Component::transform() const { return node_->transform(); }
Scene& Component::scene() const { return node_->scene(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (node_) updateLiveness();
}

void Component::updateLiveness() {
    const bool should = enabled_ && created_ && !destroyed_ && !node_->removing_ && node_->activeInHierarchy();
    if (should == live_) return;
    // Set before the hooks, so a hook that toggles the component re-enters with the new state and
    // is not run twice for one change.
    live_ = should;
    if (should) {
        if (!firstFrameDone_ && !firstFrameQueued_) node_->scene().queueFirstFrame(*this);
        onEnable();
    } else {
        onDisable();
    }
}

void Component::startRoutine(Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    // The routine's first stretch may destroy this component; the Ref then turns empty, and no
    // member may be touched.
    Ref<Component> self(this);
    h.resume(); // runs up to its first wait, like any routine start
    if (h.done() || !self) {
        h.destroy();
        return;
    }
    scene().scheduleRoutine(*this, h);
}

void Component::stopAllRoutines() { scene().cancelRoutines(*this); }

void Component::invoke(std::function<void()> fn, float seconds) { scene().scheduleCall(*this, std::move(fn), seconds); }

} // namespace eng
