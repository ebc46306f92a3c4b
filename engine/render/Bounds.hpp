#pragma once
// A world-space axis-aligned box: centre and full size.
#include <glm/glm.hpp>

namespace eng {

struct Bounds2D {
    glm::vec2 center{0, 0};
    glm::vec2 size{0, 0};

    glm::vec2 min() const { return center - 0.5f * size; }
    glm::vec2 max() const { return center + 0.5f * size; }
    bool contains(const glm::vec2& p) const {
        const glm::vec2 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
    }
};

} // namespace eng
