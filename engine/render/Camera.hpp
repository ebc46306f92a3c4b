#pragma once
// Orthographic camera: half-height in world units, position from its node, and the
// full screen as its viewport. Screen pixels have their origin at the lower left.
#include "engine/core/Component.hpp"

#include <glm/glm.hpp>

namespace eng {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    // Set by the front end (window size in real pixels) before each frame.
    static void setSize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }

private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
};

class Camera : public Component {
public:
    float orthographicSize = 5.0f; // half of the view height, in world units

    std::string_view typeName() const override { return "Camera"; }

    // The camera the game sees as its main one: the first live camera created.
    static Camera* main();

    int pixelWidth() const { return Screen::width(); }
    int pixelHeight() const { return Screen::height(); }
    float worldHeight() const { return 2.0f * orthographicSize; }
    float worldWidth() const;
    // World units per pixel.
    float unitsPerPixel() const { return worldHeight() / static_cast<float>(pixelHeight()); }
    glm::vec3 screenToWorld(const glm::vec2& pixel) const; // z = 0
    glm::vec2 worldToScreen(const glm::vec3& world) const;

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace eng
