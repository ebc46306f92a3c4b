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

} // namespace snapfit
