#include "engine/ui/Image.hpp"

#include "engine/core/Node.hpp"
#include "engine/ui/RectTransform.hpp"

namespace eng {

UiRect Image::drawRect() const {
    const auto* rt = node().getComponent<RectTransform>();
    if (!rt) return {};
    UiRect r = rt->rect();
    if (!preserveAspect || !sprite || !(sprite->size.x > 0.0f && sprite->size.y > 0.0f) || !(r.size.y > 0.0f))
        return r;
    const float spriteAspect = sprite->size.x / sprite->size.y;
    const float rectAspect = r.size.x / r.size.y;
    // The spare room is shared out by the pivot, so a left-pivoted image hugs the left edge.
    const glm::vec2 pivot = rt->pivot;
    if (rectAspect > spriteAspect) {
        const float w = r.size.y * spriteAspect;
        r.min.x += (r.size.x - w) * pivot.x;
        r.size.x = w;
    } else {
        const float h = r.size.x / spriteAspect;
        r.min.y += (r.size.y - h) * pivot.y;
        r.size.y = h;
    }
    return r;
}

} // namespace eng
