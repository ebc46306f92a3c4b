#pragma once
// A small scene made in code, shown until the game's own scene is wired in: a house of
// coloured boxes on grass, a piece that slides into the row in its first second, a
// marker under the pointer while it is held, and a title in screen space.
#include "engine/core/Scene.hpp"
#include "engine/render/Color.hpp"

#include <glm/glm.hpp>
#include <span>

namespace demo {

struct Box {
    const char* name;
    glm::vec2 centre; // world units
    glm::vec2 size;
    float degrees;    // rotation about the centre
    eng::Color color;
};

// Drawn back to front.
std::span<const Box> boxes();
// The sliding piece: from `pieceStart` to `pieceRest` over `slideSeconds`, then still.
inline constexpr glm::vec2 pieceStart{-4.0f, -3.0f};
inline constexpr glm::vec2 pieceRest{1.5f, -3.0f};
inline constexpr glm::vec2 pieceSize{0.9f, 0.9f};
inline constexpr float slideSeconds = 1.0f;
inline const eng::Color pieceColor{0.608f, 0.435f, 0.820f, 1.0f}; // #9b6fd1
inline const eng::Color skyColor{0.749f, 0.902f, 1.0f, 1.0f};     // #bfe6ff
// A screen-space badge in the lower left corner: centre and size as fractions of the screen.
inline constexpr glm::vec2 badgeCentre{0.08f, 0.04f};
inline constexpr glm::vec2 badgeSize{0.08f, 0.04f};
inline const eng::Color badgeColor{0.231f, 0.184f, 0.184f, 1.0f}; // #3b2f2f

// Fills the scene: a camera at the origin and the demo's drawing.
void build(eng::Scene& scene);

} // namespace demo
