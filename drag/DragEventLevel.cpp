/*
 * Drags one object up and down: the touch's start stores pointer minus object, and each drag frame
 * subtracts that from the pointer. The pointer is in world units and the position is local, but a
 * parent's plain shift cancels out between the two.
 */
#include "drag/DragEventLevel.hpp"

#include "engine/assets/Registry.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"

namespace Ovrin::GameMng::DragManager {

void DragEventLevel::onFirstFrame() { startPos = glm::vec2(transform().localPosition()); }

bool DragEventLevel::PointerWorld(glm::vec2& out) {
    const eng::Camera* cam = eng::Camera::main();
    if (!cam) return false;
    out = glm::vec2(cam->screenToWorld(eng::Input::pointerPosition()));
    return true;
}

void DragEventLevel::OnTouchBegin() {
    glm::vec2 p;
    if (!PointerWorld(p)) return;
    const glm::vec3& local = transform().localPosition();
    deltaX = p.x - local.x;
    deltaY = p.y - local.y;
}

void DragEventLevel::OnTouchDrag() {
    glm::vec2 p;
    if (!PointerWorld(p)) return;
    // Touched at y 3 with the object at 1, deltaY is 2; moving to 4 puts it at 2.
    transform().setLocalPosition(glm::vec3(transform().localPosition().x, p.y - deltaY, 0.0f));
}

void DragEventLevel::describe(eng::ComponentType<DragEventLevel>& t) {
    t.field("deltaX", &DragEventLevel::deltaX)
        .field("deltaY", &DragEventLevel::deltaY)
        .field("startPos", &DragEventLevel::startPos);
}

} // namespace Ovrin::GameMng::DragManager
