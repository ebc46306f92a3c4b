#include "levels/Event_anim_lv16.hpp"

#include "engine/assets/Registry.hpp"
#include "engine/core/Scene.hpp"

void Event_anim_lv16::Onshape() {
    if (!shape) return; // shown once: the sparkle is gone after its half second
    shape->setActive(true);
    scene().destroy(*shape, 0.5f);
}

void Event_anim_lv16::describe(eng::ComponentType<Event_anim_lv16>& t) {
    t.field("shape", &Event_anim_lv16::shape).method("Onshape", &Event_anim_lv16::Onshape);
}
