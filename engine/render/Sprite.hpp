#pragma once
// A sprite asset: an SVG file and what the engine knows of it without rasterising.
#include <glm/glm.hpp>
#include <string>

namespace eng {

struct Sprite {
    std::string path;        // absolute file path of the SVG
    std::string name;        // path relative to the assets folder, as templates name it
    glm::vec2 size{1, 1};    // world units: viewBox size / 100
    glm::vec2 pivot{0.5f, 0.5f}; // 0..1 from the lower left; centre unless the file says otherwise
};

} // namespace eng
