#pragma once
// A sprite asset: an SVG file and what the engine knows of it without rasterising.
#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace eng {

struct Sprite {
    std::string path;        // absolute file path of the SVG
    std::string name;        // path relative to the assets folder, as templates name it
    glm::vec2 size{1, 1};    // world units: viewBox size / 100
    glm::vec2 pivot{0.5f, 0.5f}; // 0..1 from the lower left; centre unless the file says otherwise
    bool placeholder = false; // the file could not be read: placeholderSvg() is drawn instead
};

// What stands in for a picture that cannot be read: a pale card with a cross, in the house
// outline colour, so a level with one damaged file stays playable and the gap is plain to see.
inline constexpr std::string_view placeholderSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)"
    R"(<rect x="4" y="4" width="92" height="92" rx="10" fill="#efe6dc" stroke="#3b2f2f" stroke-width="3"/>)"
    R"(<path d="M26 26 L74 74 M74 26 L26 74" stroke="#c0a898" stroke-width="6" stroke-linecap="round"/></svg>)";

} // namespace eng
