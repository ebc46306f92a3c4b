/*
 * Chooses the screen template whose aspect ratio is nearest to the current pixel size and copies
 * its match value into the canvas scaler on the same node. Init finds the scaler, measures the
 * screen, sorts the templates and applies the choice; Update_ScreenSize chooses again when the
 * size has changed. The search relies on the rising order that SortFactor leaves, so templates
 * replaced later must be sorted again first.
 */
#include "ui/FixResolutionCanvas.hpp"

#include "engine/assets/Registry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Node.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/CanvasScaler.hpp"

#include <utility>

void FixResolutionCanvas::Init() {
    canvasScaler = eng::Ref<eng::CanvasScaler>(node().getComponent<eng::CanvasScaler>());
    currentScreenSize = GetScreenSize();
    SortFactor();
    SetWindowAspectRatio();
}

glm::vec2 FixResolutionCanvas::GetScreenSize() const {
    if (const eng::Camera* cam = eng::Camera::main())
        return {static_cast<float>(cam->pixelWidth()), static_cast<float>(cam->pixelHeight())};
    return {static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())};
}

void FixResolutionCanvas::SortFactor() {
    // Stable, so templates of equal aspect keep the order they were given in.
    const std::size_t n = screenTemplates.size();
    for (std::size_t pass = 0; pass + 1 < n; ++pass)
        for (std::size_t i = 0; i + 1 < n; ++i)
            if (screenTemplates[i].ScreenAspect() > screenTemplates[i + 1].ScreenAspect())
                std::swap(screenTemplates[i], screenTemplates[i + 1]);
}

int FixResolutionCanvas::GetFactorIndex() const {
    if (screenTemplates.empty()) return -1;
    const float a = currentScreenSize.x / currentScreenSize.y;
    for (std::size_t i = 0; i < screenTemplates.size(); ++i) {
        const float b = screenTemplates[i].ScreenAspect();
        if (a == b) return static_cast<int>(i);
        if (a < b) {
            if (i == 0) return 0;
            const float below = screenTemplates[i - 1].ScreenAspect();
            // With neighbours at 1.33 and 1.78, an aspect of 1.5 is 0.17 from the lower and 0.28
            // from the upper, so the lower wins. A tie goes to the upper.
            return (a - below) < (b - a) ? static_cast<int>(i - 1) : static_cast<int>(i);
        }
    }
    // Reached when the screen is wider than the last template. The caller then takes the default
    // path, which hands the scaler's own match value back to it.
    return -1;
}

void FixResolutionCanvas::SetWindowAspectRatio() {
    const int i = GetFactorIndex();
    if (i == -1) SetResolutionFactor_Default();
    else SetResolutionFactor(screenTemplates[static_cast<std::size_t>(i)]);
}

void FixResolutionCanvas::SetResolutionFactor(ScreenTemplate factor) {
    if (canvasScaler) canvasScaler->matchWidthOrHeight = factor.MatchWidthOrHeight();
    else eng::log("FixResolutionCanvas on '" + node().name() + "': no canvas scaler on its node");
    if (isDebug) eng::log("ResolutionFactor selected: " + factor.Name());
}

void FixResolutionCanvas::SetResolutionFactor_Default() {
    const glm::vec2 size = GetScreenSize(); // the camera's pixels, or the screen's without one
    SetResolutionFactor(ScreenTemplate(size.x, size.y, canvasScaler ? canvasScaler->matchWidthOrHeight : 0.0f));
}

void FixResolutionCanvas::Update_ScreenSize() {
    if (screenTemplates.empty()) return;
    const glm::vec2 size = GetScreenSize();
    // Exact comparison works here because both sizes come from whole pixel counts converted the
    // same way.
    if (size.x != currentScreenSize.x || size.y != currentScreenSize.y) {
        currentScreenSize = size;
        SetWindowAspectRatio();
    }
}

void FixResolutionCanvas::describe(eng::ComponentType<FixResolutionCanvas>& t) {
    t.field("isDebug", &FixResolutionCanvas::isDebug)
        .field("screenTemplates", &FixResolutionCanvas::screenTemplates);
}
