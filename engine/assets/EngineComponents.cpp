#include "engine/assets/EngineComponents.hpp"

#include "engine/input/Collider.hpp"
#include "engine/render/Camera.hpp"

namespace eng {

void registerEngineComponents(ComponentRegistry& reg) {
    reg.type<Camera>("Camera").field("orthographicSize", &Camera::orthographicSize);
    reg.type<BoxCollider2D>("BoxCollider2D").field("size", &BoxCollider2D::size).field("offset", &BoxCollider2D::offset);
}

} // namespace eng
