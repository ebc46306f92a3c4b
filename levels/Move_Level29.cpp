/*
 * Polls the level's shared isMove flag each frame and moves the rocket while it is set.
 */
#include "levels/Move_Level29.hpp"

#include "engine/assets/Registry.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "levels/level29.hpp"

void Move_Level29::describe(eng::ComponentType<Move_Level29>& t) { t.method("MoveRocket", &Move_Level29::MoveRocket); }

void Move_Level29::onFrame() {
    if (level29::instance && level29::instance->isMove) MoveRocket();
}

void Move_Level29::MoveRocket() {
    eng::Transform& t = transform();
    // Rotating the unit y vector gives the node's own up direction; scaling by frame time makes a
    // 0.02 s frame move it 0.1 units.
    const glm::vec3 up = t.rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    t.setPosition(t.position() + up * (5.0f * eng::Time::delta()));
    if (t.position().y > 10.0f) scene().destroy(node());
}
