#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Node.hpp"
#include "engine/input/Collider.hpp"

// Level 16's sparkle: `Onshape` shows `shape` for half a second. Sitting on the girl's node
// with a collider, a tap on her fires it.
class Event_anim_lv16 : public eng::Component, public eng::PointerHandler {
  public:
    eng::Ref<eng::Node> shape;

    static void describe(eng::ComponentType<Event_anim_lv16>& t);
    void Onshape();

    void onPointerDown() override { Onshape(); }
};
