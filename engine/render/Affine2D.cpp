#include "engine/render/Affine2D.hpp"

#include "engine/core/Node.hpp"

#include <cmath>

namespace eng {
namespace {
glm::mat3 localAffine2D(const Transform& t) {
    const float a = glm::radians(t.localEulerAngles().z);
    const float c = std::cos(a), s = std::sin(a);
    const glm::vec3& k = t.localScale();
    const glm::vec3& p = t.localPosition();
    return glm::mat3(glm::vec3(c * k.x, s * k.x, 0), glm::vec3(-s * k.y, c * k.y, 0), glm::vec3(p.x, p.y, 1));
}
} // namespace

glm::mat3 worldAffine2D(const Transform& t) {
    // A turn about x or y tilts the node out of the plane and mixes depth into x and y.
    for (const Transform* u = &t;;) {
        const glm::vec3& e = u->localEulerAngles();
        if (e.x != 0.0f || e.y != 0.0f) return affine2D(t.localToWorld());
        const Node* parent = u->node().parent();
        if (!parent) break;
        u = &parent->transform();
    }
    glm::mat3 m = localAffine2D(t);
    for (const Node* p = t.node().parent(); p; p = p->parent()) m = localAffine2D(p->transform()) * m;
    return m;
}

} // namespace eng
