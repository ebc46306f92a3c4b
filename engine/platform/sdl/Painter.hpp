#pragma once
// Our own compositor for 32-bit ARGB pixels (0xAARRGGBB words): an image mapped onto any
// parallelogram (its corners in destination pixels, y down), tinted, blended "over" with
// straight alpha or copied, and filled quads; everything only inside a clip rectangle.
//
// A pixel belongs to a quad when its centre maps inside the image, and its value depends only
// on the quad, the image and the pixel, never on the clip: drawing a frame region by region
// gives exactly the pixels of drawing it whole, so redrawing what changed needs no care for
// quads a clip cuts through.
//
// Sampling: an upright quad drawn at the image's size is a straight copy; a stretched or
// mirrored upright one is filtered linearly; a turned one takes the nearest texel (as the
// renderers these pictures were first drawn with did).
#include <glm/glm.hpp>

#include <cstdint>

namespace eng::sdl::paint {

struct Pixels {
    std::uint32_t* data = nullptr;
    int w = 0, h = 0;
    int pitch = 0; // in pixels (words), not bytes
    std::uint32_t* row(int y) const { return data + static_cast<std::ptrdiff_t>(y) * pitch; }
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Multiplies each channel of what is drawn (255: unchanged).
struct Tint {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool white() const { return (r & g & b & a) == 255; }
};

enum class Mode {
    Blend, // over, straight alpha: out = src * a + dst * (1 - a); out alpha = a + dst alpha * (1 - a)
    Copy,  // the tinted source replaces the destination (opaque art)
};

// Corners of the image's top-left, top-right, bottom-right and bottom-left in `to`'s pixels;
// the fourth is taken to close the parallelogram of the first three.
void drawImage(const Pixels& to, const Rect& clip, const Pixels& image, const glm::vec2 corners[4], Tint tint, Mode mode);
// The quad in one colour (Blend uses the colour's alpha; Copy writes it as it is).
void fillQuad(const Pixels& to, const Rect& clip, const glm::vec2 corners[4], Tint color, Mode mode);
// The rect in one colour, written as it is (a clear).
void fillRect(const Pixels& to, const Rect& rect, std::uint32_t argb);

// Exact round(x / 255) for x in [0, 65535 + 127].
constexpr std::uint32_t div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

} // namespace eng::sdl::paint
