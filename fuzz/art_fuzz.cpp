// Feeds arbitrary bytes to the art cache's reader as a cached picture's file. Beyond the
// sanitizers it checks the reader's promises: a file is taken only when it is whole (written
// back, it is the same bytes), runs taken are runs of a whole image, and drawing them gives
// exactly the pixels of drawing the image they decode to.
#include "fuzz/FuzzCheck.hpp"
#include "engine/platform/sdl/ArtFile.hpp"
#include "engine/platform/sdl/Painter.hpp"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace paint = eng::sdl::paint;
namespace artfile = eng::sdl::artfile;

namespace {
// The key the seeds were written with (fuzz/seeds/art/); other keys are a miss.
constexpr std::uint64_t seedKey = 0x5eed5eed5eed5eedull;
// Pictures drawn by the check are kept small: the reader's bounds allow 16 MiB ones.
constexpr std::size_t drawnPixels = std::size_t{1} << 14;

void drawBoth(const paint::Runs& runs, const paint::Pixels& image) {
    const int w = runs.w + 6, h = runs.h + 6;
    std::vector<std::uint32_t> a(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xFF102030u), b = a;
    const paint::Pixels ta{a.data(), w, h, w}, tb{b.data(), w, h, w};
    const float fw = static_cast<float>(runs.w), fh = static_cast<float>(runs.h);
    const glm::vec2 own[4] = {{3, 3}, {3 + fw, 3}, {3 + fw, 3 + fh}, {3, 3 + fh}};
    const glm::vec2 stretched[4] = {{1.5f, 2}, {w - 1.0f, 2}, {w - 1.0f, h - 0.5f}, {1.5f, h - 0.5f}};
    const glm::vec2 turned[4] = {{w * 0.5f, 0}, {static_cast<float>(w), h * 0.5f}, {w * 0.5f, static_cast<float>(h)}, {0, h * 0.5f}};
    const paint::Rect all{0, 0, w, h};
    for (const glm::vec2* c : {own, stretched, turned}) {
        paint::drawImage(ta, all, image, c, {255, 200, 255, 180}, paint::Mode::Blend);
        paint::drawImage(tb, all, runs, c, {255, 200, 255, 180}, paint::Mode::Blend);
    }
    if (a != b) broken();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzcheck::quietLog();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::istringstream in(bytes);
    artfile::Layout layout;
    if (!artfile::readHeader(in, seedKey, bytes.size(), layout)) return 0;
    if (layout.w <= 0 || layout.h <= 0 || static_cast<std::uint64_t>(layout.w) * static_cast<std::uint64_t>(layout.h) * 4 > artfile::maxPixelBytes)
        broken(); // the header's bounds
    std::ostringstream out;
    if (layout.runs) {
        paint::Runs runs;
        if (!artfile::readRuns(in, layout, runs)) return 0;
        if (!runs.valid() || runs.w != layout.w || runs.h != layout.h || runs.colors.size() != layout.runCount) broken();
        if (!artfile::write(out, seedKey, runs) || out.str() != bytes) broken();
        if (static_cast<std::size_t>(runs.w) * static_cast<std::size_t>(runs.h) <= drawnPixels) {
            std::vector<std::uint32_t> pixels(static_cast<std::size_t>(runs.w) * static_cast<std::size_t>(runs.h));
            const paint::Pixels image{pixels.data(), runs.w, runs.h, runs.w};
            paint::decode(runs, image);
            drawBoth(runs, image);
        }
        return 0;
    }
    if (static_cast<std::size_t>(layout.w) * static_cast<std::size_t>(layout.h) > drawnPixels) return 0;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(layout.w) * static_cast<std::size_t>(layout.h));
    const paint::Pixels image{pixels.data(), layout.w, layout.h, layout.w};
    if (!artfile::readPixels(in, layout, image)) broken(); // its length was checked: the body is there
    if (!artfile::write(out, seedKey, image) || out.str() != bytes) broken();
    return 0;
}
