#pragma once
// What drawing a frame cost; the benchmark and the tests read it.
#include <cstddef>
#include <cstdint>

namespace eng::sdl {

struct RenderStats {
    int drawCalls = 0;   // geometry submissions in the last frame (one per run of items sharing a texture)
    int itemsDrawn = 0;  // items that reached the screen in the last frame (culled and empty ones excluded)
    std::uint64_t pixelsRedrawn = 0; // area of the regions redrawn in the last frame
    std::uint64_t spritesRasterised = 0; // sprites made so far (rasterised or read from the art cache)
    std::uint64_t spritesFromCache = 0;  // of which read back from the art cache
    std::uint64_t textsRasterised = 0;   // text renderings so far
    std::size_t cachedTextures = 0;
    std::size_t cachedBytes = 0;
    std::size_t mostCachedBytes = 0; // the most cachedBytes has been, a level switch included
};

} // namespace eng::sdl
