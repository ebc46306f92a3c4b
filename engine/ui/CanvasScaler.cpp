/*
 * Turns the screen size into one pixels-per-unit factor by interpolating between the width and
 * height ratios as logarithms.
 */
#include "engine/ui/CanvasScaler.hpp"

#include "engine/render/Camera.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

float CanvasScaler::scaleFactor() const {
    return scaleFactorFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

float CanvasScaler::scaleFactorFor(const glm::vec2& screen) const {
    const glm::vec2 ref = referenceResolution;
    // A zero or broken reference would make the logs infinite; the canvas then stays 1:1.
    if (!(ref.x > 0.0f && ref.y > 0.0f && screen.x > 0.0f && screen.y > 0.0f) || !std::isfinite(ref.x) ||
        !std::isfinite(ref.y))
        return 1.0f;
    const float match = std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
    const float logW = std::log2(screen.x / ref.x);
    const float logH = std::log2(screen.y / ref.y);
    // For a 1080x1920 reference on a 2160x1920 screen, logW is 1 and logH is 0, so match 0.5 gives
    // 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * match);
}

} // namespace eng
