/*
 * Keeps a list of enabled cameras, from which the main one is picked, and converts between screen
 * pixels and world units around the camera's position.
 */
#include "engine/render/Camera.hpp"

#include "engine/core/Node.hpp"

#include <algorithm>
#include <vector>

namespace eng {
namespace {
std::vector<Ref<Camera>>& liveCameras() {
    static std::vector<Ref<Camera>> cams;
    return cams;
}
} // namespace

Camera* Camera::main() {
    auto& cams = liveCameras();
    std::erase_if(cams, [](const Ref<Camera>& c) { return !c; });
    // Cameras join at the back when enabled, so one that is disabled and enabled again loses its
    // place to the others.
    for (auto& c : cams)
        if (c->isLive()) return c.get();
    return nullptr;
}

void Camera::onEnable() { liveCameras().emplace_back(this); }
void Camera::onDisable() {
    auto& cams = liveCameras();
    std::erase_if(cams, [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

float Camera::worldWidth() const {
    return worldHeight() * static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

glm::vec3 Camera::screenToWorld(const glm::vec2& px) const {
    const glm::vec3 c = transform().position();
    const float k = unitsPerPixel();
    // On a 1080 x 1920 screen with half-height 5, k is 10/1920, so pixel (540, 1920) lies 5 units
    // above the camera.
    return {c.x + (px.x - 0.5f * static_cast<float>(pixelWidth())) * k,
            c.y + (px.y - 0.5f * static_cast<float>(pixelHeight())) * k, 0.0f};
}

glm::vec2 Camera::worldToScreen(const glm::vec3& w) const {
    const glm::vec3 c = transform().position();
    const float k = unitsPerPixel();
    return {(w.x - c.x) / k + 0.5f * static_cast<float>(pixelWidth()),
            (w.y - c.y) / k + 0.5f * static_cast<float>(pixelHeight())};
}

} // namespace eng
