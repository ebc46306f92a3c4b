#pragma once
// The class-wide "single instance" registrations the game's components use.
#include "engine/core/Component.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/Scene.hpp"

namespace snapfit {

// Registers `self` unless a live instance is already registered; a duplicate
// schedules its own node for removal at the end of the frame and reports false.
template <class T> bool registerOrDestroySelf(eng::Ref<T>& slot, T& self) {
    if (slot && slot.get() != &self) {
        self.scene().destroy(self.node());
        return false;
    }
    slot = eng::Ref<T>(&self);
    return true;
}

// For a level's companion. A level loaded over a copy of itself is created while the old copy
// still stands (the load marks it for removal at the end of the frame, after creating the new
// one), so a second instance at creation is most often the successor, not a stray.
// registerCompanion takes the slot when it is free; settleCompanion, on the companion's first
// frame, takes it from an instance whose object is on its way out, and otherwise, when the first
// instance is still live (a true duplicate), removes the companion's own object. The companion
// must sit on an object of its own, never the level's root, so that removal takes only itself.
template <class T> void registerCompanion(eng::Ref<T>& slot, T& self) {
    if (!slot) slot = eng::Ref<T>(&self);
}
template <class T> bool settleCompanion(eng::Ref<T>& slot, T& self) {
    if (slot.get() == &self) return true;
    if (slot && !slot->node().pendingDestroy()) {
        self.scene().destroy(self.node());
        return false;
    }
    slot = eng::Ref<T>(&self);
    return true;
}

} // namespace snapfit
