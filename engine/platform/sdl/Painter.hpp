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
//
// An image may also be kept as runs of equal pixels (Runs: big flat art, a tenth of the bytes
// or less). Every path draws runs to the same pixels as the image they came from; at its own
// size a run is one fill or one blended colour; stretched, where both rows a pixel row mixes
// are one colour over a stretch the pixels reading only it are one colour too, put as one; and
// only what a path must read texel by texel is decoded (rows of many short runs; a turned
// picture's rows, once a draw: such pictures are better kept as pixels).
#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace eng::sdl::paint {

struct Pixels {
    std::uint32_t* data = nullptr;
    int w = 0, h = 0;
    int pitch = 0; // in pixels (words), not bytes
    std::uint32_t* row(int y) const { return data + static_cast<std::ptrdiff_t>(y) * pitch; }
};

// An image kept as runs of equal pixels, row by row: a drawn scene is mostly flat colour, so a
// background of 8 MiB in pixels is a few hundred KiB of runs. Drawn, it gives exactly the
// pixels of drawing the image it was made from.
struct Runs {
    int w = 0, h = 0;
    std::vector<std::uint32_t> colors;   // a run's pixel, ARGB
    std::vector<std::uint16_t> ends;     // the column just past a run's last pixel
    std::vector<std::uint32_t> rowStart; // h + 1 entries: row y's runs are [rowStart[y], rowStart[y + 1])
    std::size_t bytes() const {
        return colors.size() * sizeof(std::uint32_t) + ends.size() * sizeof(std::uint16_t) + rowStart.size() * sizeof(std::uint32_t);
    }
    // Whether every pixel is fully opaque.
    bool opaque() const;
    // Whether the runs describe a whole image: every row's runs end exactly at its width, in
    // order, none empty (what is read from outside is checked with this before it is drawn).
    bool valid() const;
};

// The image as runs; nothing when they would not be clearly smaller (more than a third of the
// image's bytes) or a row is too wide for them.
std::optional<Runs> encodeRuns(const Pixels& image);
// Row y's pixels from column x, n of them (inside the image), into `out`.
void decodeRow(const Runs& runs, int y, int x, int n, std::uint32_t* out);
// The whole image into `to`, of the same size.
void decode(const Runs& runs, const Pixels& to);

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
// The same for an image kept as runs: the same pixels, where runs of one colour are filled or
// blended as one.
void drawImage(const Pixels& to, const Rect& clip, const Runs& image, const glm::vec2 corners[4], Tint tint, Mode mode);
// The quad in one colour (Blend uses the colour's alpha; Copy writes it as it is).
void fillQuad(const Pixels& to, const Rect& clip, const glm::vec2 corners[4], Tint color, Mode mode);
// The rect in one colour, written as it is (a clear).
void fillRect(const Pixels& to, const Rect& rect, std::uint32_t argb);

// Which build of the loops that fetch texels one by one (a turned row, a stretched row's
// columns): the widest this processor runs (what is used unless told otherwise), or a narrower
// one, so that each can be held to the same pixels and measured on one machine. False,
// changing nothing, when this processor or build has no such loops. Only while nothing draws.
enum class GatherBuild { Widest, Avx2, Plain };
bool useGathers(GatherBuild build);

// Exact round(x / 255) for x in [0, 65535 + 127]: of a word, or of each word of a vector of them
// (the painter's loops for wider processors, into which alone a vector form is inlined).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
#endif
template <class V>
[[gnu::always_inline]] constexpr V div255(V x) {
    x += 128u;
    return (x + (x >> 8)) >> 8;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

} // namespace eng::sdl::paint
