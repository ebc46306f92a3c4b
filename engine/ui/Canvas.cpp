/*
 * Pins a canvas node to the screen and reports the screen's extent in canvas units. applyScreen()
 * scales the node by the same factor that rect() divides by, so the rect's edges land on the
 * screen's edges. onCreate() registers the canvas with UiSystem, and onEnable() places it without
 * waiting for the next layout pass.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/core/Node.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/UiSystem.hpp"

#include <cmath>

namespace eng {

float Canvas::scaleFactor() const {
    const auto* scaler = node().getComponent<CanvasScaler>();
    if (!scaler) return 1.0f;
    const float f = scaler->scaleFactor();
    // rect() divides by this value, so zero, negative and non-finite factors become 1.
    return std::isfinite(f) && f > 0.0f ? f : 1.0f;
}

UiRect Canvas::rect() const {
    const glm::vec2 size =
        glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
    return {-0.5f * size, size};
}

void Canvas::applyScreen() {
    const float f = scaleFactor();
    const glm::vec3 centre(0.5f * static_cast<float>(Screen::width()),
                           0.5f * static_cast<float>(Screen::height()), 0.0f);
    Transform& t = transform();
    if (!node().parent()) {
        t.setLocalPosition(centre);
        t.setLocalEulerAngles(glm::vec3(0.0f));
        t.setLocalScale({f, f, 1.0f});
        return;
    }
    // A canvas below another node still overlays the screen: undo whatever its parents do.
    t.setPosition(centre);
    t.setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const glm::vec3 ps = node().parent()->transform().lossyScale();
    auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
    // With f = 2 under a parent scaled by 4, the local scale is 0.5.
    t.setLocalScale({safeDiv(f, ps.x), safeDiv(f, ps.y), 1.0f});
}

void Canvas::onCreate() {
    scene().system<UiSystem>().addCanvas(*this);
}

void Canvas::onEnable() {
    applyScreen();
}

} // namespace eng
