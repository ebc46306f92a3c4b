#pragma once
// An axis-aligned rectangle in some node's local units: lower-left corner and size.
#include <glm/glm.hpp>

namespace eng {

struct UiRect {
    glm::vec2 min{0, 0};
    glm::vec2 size{0, 0};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + 0.5f * size; }
    bool contains(const glm::vec2& p) const {
        const glm::vec2 hi = max();
        return p.x >= min.x && p.y >= min.y && p.x <= hi.x && p.y <= hi.y;
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

} // namespace eng
