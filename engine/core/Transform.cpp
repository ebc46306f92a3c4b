/*
 * Derives a node's world placement from local position, Euler angles and scale by walking up the
 * parent chain on each call. Nothing is cached, so a moved ancestor shows in the next read. The
 * world setters go the other way: they take the parent's world transform out and store only the
 * local remainder.
 */
#include "engine/core/Transform.hpp"

#include "engine/core/Node.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace eng {

glm::quat Transform::quatFromEuler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    // z first, then x, then y: the usual order for a 2D game where z is the spin axis.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::eulerFromQuat(const glm::quat& q) {
    // Inverse of quatFromEuler (R = Ry * Rx * Rz).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    const float sx = -m[2][1];
    float x, y, z;
    // Near x = ±90 degrees, y and z turn about the same axis and can't be told apart, so z becomes
    // 0 and y carries both: (90, 30, 10) reads back as (90, 20, 0), the same rotation.
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(std::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float deg) {
        float w = std::fmod(deg, 360.0f);
        if (w < 0) w += 360.0f;
        // Adding 360 to a tiny negative angle can round to 360 itself; this keeps the result below
        // 360. -30 gives 330.
        if (w >= 360.0f - 1e-4f) w = 0.0f;
        return w;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(quatFromEuler(localEuler_));
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorld() const {
    glm::mat4 m = localMatrix();
    // Each ancestor multiplies from the left, so a point goes through the nearest parent first and
    // the root last.
    for (const Node* p = owner_->parent(); p; p = p->parent()) m = p->transform().localMatrix() * m;
    return m;
}

glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

glm::vec3 Transform::position() const {
    const Node* p = owner_->parent();
    if (!p) return localPosition_;
    return glm::vec3(p->transform().localToWorld() * glm::vec4(localPosition_, 1.0f));
}

void Transform::setPosition(const glm::vec3& world) {
    const Node* p = owner_->parent();
    // Inverting the parent's matrix needs non-zero scales all the way up.
    localPosition_ = p ? glm::vec3(p->transform().worldToLocal() * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::rotation() const {
    glm::quat q = quatFromEuler(localEuler_);
    for (const Node* p = owner_->parent(); p; p = p->parent()) q = quatFromEuler(p->transform().localEuler_) * q;
    return q;
}

void Transform::setRotation(const glm::quat& world) {
    const Node* p = owner_->parent();
    // World is parent times local, so the parent's inverse goes on the left: parent z 30 and world
    // z 90 store local z 60.
    const glm::quat local = p ? glm::inverse(p->transform().rotation()) * world : world;
    localEuler_ = eulerFromQuat(local);
}

glm::vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }
void Transform::setEulerAngles(const glm::vec3& world) { setRotation(quatFromEuler(world)); }

glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (const Node* p = owner_->parent(); p; p = p->parent()) s *= p->transform().localScale_;
    return s;
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

} // namespace eng
