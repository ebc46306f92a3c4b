#pragma once
// Rasterised sprites kept on disk, so a second start draws its first frame without
// rasterising: one file per (SVG content, requested size), named by a hash of both.
// A picture is kept as runs of equal pixels where that is much smaller (big flat art), else as
// raw ARGB pixels (see ArtFile.hpp); a file that does not read back whole and consistent is
// ignored (and replaced), never trusted.
#include "engine/platform/sdl/ArtFile.hpp"
#include "engine/platform/sdl/Painter.hpp"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng::sdl {

// A picture's surface may be a view of the rasteriser's own (see ArtLoader::argb): freed with it.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// What a cache file holds: its pixels on a surface, or its runs; neither when it is a miss.
struct CachedPicture {
    SurfacePtr surface;
    std::unique_ptr<paint::Runs> runs;
    explicit operator bool() const { return surface || runs; }
};

class ArtCache {
public:
    // An empty folder turns the cache off.
    explicit ArtCache(std::filesystem::path folder = {}) : folder_(std::move(folder)) {}
    bool enabled() const { return !folder_.empty(); }
    const std::filesystem::path& folder() const { return folder_; }
    // The cached picture of `svg` rasterised for (width, height) (0: from the other side).
    CachedPicture load(std::string_view svg, int width, int height) const;
    // Keeps a picture for next time; false when it cannot be written (the caller says so).
    // Safe on any thread: it logs nothing, and two writers of one picture leave one whole file.
    bool store(std::string_view svg, int width, int height, SDL_Surface* surface) const;
    bool store(std::string_view svg, int width, int height, const paint::Runs& runs) const;
    // Pictures larger than this (as pixels) are not kept: they cost more to read than to draw again.
    static constexpr std::size_t maxBytes = artfile::maxPixelBytes;
    // $XDG_CACHE_HOME/snapfit/art, else ~/.cache/snapfit/art; empty when neither is known.
    static std::filesystem::path defaultFolder();

private:
    std::filesystem::path fileFor(std::string_view svg, int width, int height) const;
    template <class Write>
    bool storeWith(std::string_view svg, int width, int height, const Write& write) const;
    std::filesystem::path folder_;
};

} // namespace eng::sdl
