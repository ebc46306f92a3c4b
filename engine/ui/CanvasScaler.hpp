#pragma once
// Scales a canvas to the screen by blending between matching the reference width
// (match 0) and the reference height (match 1), on a log scale so that the blend
// of a screen twice as wide and half as tall is 1.
#include "engine/core/Component.hpp"

#include <glm/glm.hpp>

namespace eng {

class CanvasScaler : public Component {
  public:
    glm::vec2 referenceResolution{1080, 1920}; // pixels the layout was made for
    float matchWidthOrHeight = 0.0f;           // 0 width .. 1 height; clamped when used

    std::string_view typeName() const override { return "CanvasScaler"; }

    // Canvas units to pixels on the current screen.
    float scaleFactor() const;
    // Same for a given screen size; 1 when the reference resolution is not positive.
    float scaleFactorFor(const glm::vec2& screen) const;
};

} // namespace eng
