#pragma once
// What a frame shows, as plain items in back-to-front order; a front end turns it
// into pixels. World items come first (in world units, seen through the camera),
// then each screen canvas in its sorting order (in screen pixels, origin lower left).
#include "engine/render/Color.hpp"
#include "engine/render/Sprite.hpp"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct DrawItem {
    enum class Kind { Sprite, Rect, Text };
    enum class Space { World, Screen };
    Kind kind = Kind::Sprite;
    Space space = Space::World;
    std::shared_ptr<const Sprite> sprite; // Kind::Sprite
    // Maps the unit square's centre-origin quad (-0.5..0.5) to the item's place:
    // world units for World, pixels for Screen. Includes size, pivot, rotation, scale, flip.
    glm::mat3 transform{1.0f};
    Color color;
    // Kind::Text: UTF-8 text laid out in a box of `boxSize` pixels centred on transform's origin.
    std::string text;
    std::string font;       // font asset name ("NotoSans-Regular", "NotoSans-Bold")
    float fontSize = 32.0f; // pixels
    int align = 0;          // -1 left, 0 centre, 1 right
    glm::vec2 boxSize{0, 0};
    int sortingOrder = 0;
    int layer = 0;          // canvas sorting order for Screen items
    const void* source = nullptr; // the component that made it, for tests and debugging
};

struct DrawList {
    glm::vec2 cameraPosition{0, 0};
    float cameraHalfHeight = 5.0f;
    glm::vec2 screenSize{1080, 1920};
    Color clearColor{0.75f, 0.9f, 1.0f, 1.0f};
    std::vector<DrawItem> items;
    void clear() { items.clear(); }
};

} // namespace eng
