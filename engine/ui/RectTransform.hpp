#pragma once
// Anchored layout of a widget inside its parent's rect. The node's Transform stays
// the truth for position, rotation and scale: tweens and code move it directly, and
// anchoredPosition follows it. Anchors are re-applied only when the anchor point
// moves (the parent rect changed size, as on a window resize, or the anchors or
// pivot were changed) or when code writes anchoredPosition. When it starts, the
// anchored layout places the node, whatever position its template gave the node.
#include "engine/core/Component.hpp"
#include "engine/ui/UiRole.hpp"
#include "engine/ui/UiRect.hpp"

#include <array>
#include <glm/glm.hpp>
#include <optional>

namespace eng {

class RectTransform final : public Component {
  public:
    static constexpr std::uint8_t walkTag = static_cast<std::uint8_t>(UiRole::Rect);
    RectTransform() { setWalkRole(walkTag); }
    // Fractions of the parent rect, (0,0) lower left to (1,1) upper right.
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f}; // fraction of this rect that sits at the node's origin
    // Pivot offset from the anchor point, in the parent's local units.
    glm::vec2 anchoredPosition{0, 0};
    // Size beyond the anchors' span: the whole size when both anchors coincide.
    glm::vec2 sizeDelta{100, 100};

    std::string_view typeName() const override { return "RectTransform"; }

    // This widget's rect in its own local units (the pivot at the origin). On a
    // Canvas node it is the canvas rect; with no rect above it, sizeDelta alone.
    UiRect rect() const;
    // Corners in world units (screen pixels under a canvas): lower left, upper left,
    // upper right, lower right.
    std::array<glm::vec3, 4> worldCorners() const;
    glm::vec3 worldCenter() const;

    // Writes the field and moves the node there at once.
    void setAnchoredPosition(const glm::vec2& p);
    // The anchored position the Transform has right now (the field may lag until the next sync).
    glm::vec2 currentAnchoredPosition() const;
    // Places the node from anchoredPosition now.
    void applyLayout();
    // Once a frame, parents before children (UiSystem): picks up Transform moves,
    // written fields and parent resizes.
    void sync();

    // The rect of this node's parent in the parent's local units, if it has one.
    std::optional<UiRect> parentRect() const;
    // The rect of a node, as its children anchor to it: a RectTransform's or a canvas's.
    static std::optional<UiRect> rectOf(const Node& node);

  protected:
    void onCreate() override;

  private:
    glm::vec2 anchorPoint(const std::optional<UiRect>& parent) const;
    void place(const glm::vec2& anchor);

    bool placed_ = false;
    glm::vec2 lastAnchor_{0, 0};   // anchor point used for the last placement
    glm::vec2 lastLocal_{0, 0};    // local position written or seen last
    glm::vec2 lastAnchored_{0, 0}; // anchoredPosition written or seen last
};

} // namespace eng
