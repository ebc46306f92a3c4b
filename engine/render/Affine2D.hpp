#pragma once
// 2D affine helpers shared by the world drawables.
#include <glm/glm.hpp>

namespace eng {

class Transform;

// The part of a node's 4x4 world matrix that an orthographic camera looking down z sees:
// x and y axes and the x, y translation, as a 3x3 affine matrix.
inline glm::mat3 affine2D(const glm::mat4& m) {
    return glm::mat3(glm::vec3(m[0].x, m[0].y, 0.0f), glm::vec3(m[1].x, m[1].y, 0.0f),
                     glm::vec3(m[3].x, m[3].y, 1.0f));
}

inline glm::mat3 translate2D(const glm::vec2& t) {
    return glm::mat3(glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(t, 1.0f));
}

inline glm::mat3 scale2D(const glm::vec2& s) {
    return glm::mat3(glm::vec3(s.x, 0, 0), glm::vec3(0, s.y, 0), glm::vec3(0, 0, 1));
}

// Counter-clockwise rotation by `radians`.
inline glm::mat3 rotate2D(float radians) {
    const float c = glm::cos(radians), s = glm::sin(radians);
    return glm::mat3(glm::vec3(c, s, 0), glm::vec3(-s, c, 0), glm::vec3(0, 0, 1));
}

// affine2D(t.localToWorld()), computed in 2D (one sine and cosine per level) while every
// node up the chain turns only about z, which is what a frame of sprites nearly always has.
glm::mat3 worldAffine2D(const Transform& t);

inline glm::vec2 applyPoint(const glm::mat3& m, const glm::vec2& p) {
    return glm::vec2(m * glm::vec3(p, 1.0f));
}

} // namespace eng
