#pragma once
// Rasterised sprites kept on disk, so a second start draws its first frame without
// rasterising: one file per (SVG content, requested size), named by a hash of both.
// Files are raw ARGB pixels behind a small header; a file that does not read back whole
// and consistent is ignored (and replaced), never trusted.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng::sdl {

class ArtCache {
public:
    // An empty folder turns the cache off.
    explicit ArtCache(std::filesystem::path folder = {}) : folder_(std::move(folder)) {}
    bool enabled() const { return !folder_.empty(); }
    const std::filesystem::path& folder() const { return folder_; }
    // The cached picture of `svg` rasterised for (width, height) (0: from the other side), or null.
    SDL_Surface* load(std::string_view svg, int width, int height) const;
    // Keeps `surface` for next time; false when it cannot be written (the caller says so).
    // Safe on any thread: it logs nothing, and two writers of one picture leave one whole file.
    bool store(std::string_view svg, int width, int height, SDL_Surface* surface) const;
    // Pictures larger than this are not kept: they cost more to read than to draw again.
    static constexpr std::size_t maxBytes = std::size_t{16} << 20;
    // $XDG_CACHE_HOME/snapfit/art, else ~/.cache/snapfit/art; empty when neither is known.
    static std::filesystem::path defaultFolder();

private:
    std::filesystem::path fileFor(std::string_view svg, int width, int height) const;
    std::filesystem::path folder_;
};

} // namespace eng::sdl
