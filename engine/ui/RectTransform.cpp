/*
 * Computes a widget's rect from its anchors and keeps anchoredPosition and the node's local
 * position in step. Rects are worked out on demand up the parent chain, ending at a canvas or at a
 * node without a rect. place() is the one writer of the local position and records what it used;
 * sync() compares against that record to tell which side changed.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/core/Node.hpp"
#include "engine/ui/Canvas.hpp"

namespace eng {

std::optional<UiRect> RectTransform::rectOf(const Node& n) {
    if (const auto* c = n.getComponent<Canvas>()) return c->rect();
    if (const auto* rt = n.getComponent<RectTransform>()) return rt->rect();
    return std::nullopt;
}

std::optional<UiRect> RectTransform::parentRect() const {
    const Node* p = node().parent();
    return p ? rectOf(*p) : std::nullopt;
}

UiRect RectTransform::rect() const {
    if (const auto* c = node().getComponent<Canvas>()) return c->rect();
    glm::vec2 size = sizeDelta;
    // Anchors (0,0) to (1,0) in a 400x300 parent add (400, 0), so a sizeDelta of (-20, 50) gives a
    // size of 380x50.
    if (const auto parent = parentRect()) size += (anchorMax - anchorMin) * parent->size;
    return {-pivot * size, size};
}

std::array<glm::vec3, 4> RectTransform::worldCorners() const {
    const UiRect r = rect();
    const glm::mat4 m = transform().localToWorld();
    auto at = [&m](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    const glm::vec2 lo = r.min, hi = r.max();
    return {at(lo.x, lo.y), at(lo.x, hi.y), at(hi.x, hi.y), at(hi.x, lo.y)};
}

glm::vec3 RectTransform::worldCenter() const {
    const glm::vec2 c = rect().center();
    return glm::vec3(transform().localToWorld() * glm::vec4(c, 0.0f, 1.0f));
}

glm::vec2 RectTransform::anchorPoint(const std::optional<UiRect>& parent) const {
    if (!parent) return {0, 0};
    const glm::vec2 lo = parent->min + anchorMin * parent->size;
    const glm::vec2 hi = parent->min + anchorMax * parent->size;
    // The pivot picks a point between the two anchors. With the parent's min at (-200, -150),
    // anchors (0,0) to (1,0) and a centred pivot, this is (0, -150).
    return lo + (hi - lo) * pivot;
}

void RectTransform::place(const glm::vec2& anchor) {
    const glm::vec2 local = anchor + anchoredPosition;
    // Layout is two-dimensional, so the depth that was set on the Transform is kept.
    const float z = transform().localPosition().z;
    transform().setLocalPosition(glm::vec3(local, z));
    placed_ = true;
    lastAnchor_ = anchor;
    lastLocal_ = local;
    lastAnchored_ = anchoredPosition;
}

void RectTransform::setAnchoredPosition(const glm::vec2& p) {
    anchoredPosition = p;
    applyLayout();
}

glm::vec2 RectTransform::currentAnchoredPosition() const {
    return glm::vec2(transform().localPosition()) - anchorPoint(parentRect());
}

void RectTransform::applyLayout() {
    if (node().getComponent<Canvas>()) return; // the canvas places its own node
    place(anchorPoint(parentRect()));
}

void RectTransform::sync() {
    if (node().getComponent<Canvas>()) return;
    if (!placed_) {
        applyLayout();
        return;
    }
    const glm::vec2 anchor = anchorPoint(parentRect());
    const glm::vec2 local(transform().localPosition());
    bool replace = anchor != lastAnchor_;
    if (local != lastLocal_) {
        // Moved through the Transform (a tween, or code): that is where it now is.
        anchoredPosition = local - lastAnchor_;
    } else if (anchoredPosition != lastAnchored_) {
        replace = true; // the field was written
    }
    if (replace) {
        place(anchor);
    } else {
        lastLocal_ = local;
        lastAnchored_ = anchoredPosition;
    }
}

void RectTransform::onCreate() {
    applyLayout();
}

} // namespace eng
