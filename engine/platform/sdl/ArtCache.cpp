/*
 * Turns an SVG and its requested size into a 64-bit key that names one file in the cache folder.
 * Loading finds that file, checks its header against the key and the real file size, then fills
 * either runs or a surface. Both ways of storing apply the size limit first and share one routine
 * that writes a temporary file and renames it. Failures come back as an empty picture or false.
 */
#include "engine/platform/sdl/ArtCache.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <system_error>

namespace eng::sdl {
namespace {
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::uint64_t keyOf(std::string_view svg, int width, int height) {
    // The requested size is hashed, not the resulting one, so a width of 64 with height 0 adds
    // "|64x0". The "x" keeps 1 by 23 apart from 12 by 3.
    const std::string request = "|" + std::to_string(width) + "x" + std::to_string(height);
    return fnv1a(request, fnv1a(svg));
}

// SDL's pitch counts bytes per row, padding included; dividing by 4 gives the row step in 32-bit
// pixels, which may exceed the width.
paint::Pixels pixelsOf(SDL_Surface* s) { return paint::Pixels{static_cast<std::uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4}; }
} // namespace

std::filesystem::path ArtCache::defaultFolder() {
    // Only an absolute path counts; an unset, empty or relative value falls through to HOME.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "snapfit" / "art";
    if (const char* home = std::getenv("HOME"); home && *home == '/') return std::filesystem::path(home) / ".cache" / "snapfit" / "art";
    return {};
}

std::filesystem::path ArtCache::fileFor(std::string_view svg, int width, int height) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.px", static_cast<unsigned long long>(keyOf(svg, width, height)));
    return folder_ / name;
}

CachedPicture ArtCache::load(std::string_view svg, int width, int height) const {
    CachedPicture got;
    if (!enabled()) return got;
    const std::filesystem::path file = fileFor(svg, width, height);
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    if (ec) return got;
    std::ifstream in(file, std::ios::binary);
    artfile::Layout layout;
    if (!in || !artfile::readHeader(in, keyOf(svg, width, height), bytes, layout)) return got;
    if (layout.runs) {
        auto runs = std::make_unique<paint::Runs>();
        if (artfile::readRuns(in, layout, *runs)) got.runs = std::move(runs);
        return got;
    }
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, layout.w, layout.h, 32, SDL_PIXELFORMAT_ARGB8888));
    // Pixels are read straight into the surface's memory, so one that needs locking is refused and
    // counts as a miss.
    if (s && !SDL_MUSTLOCK(s.get()) && artfile::readPixels(in, layout, pixelsOf(s.get()))) got.surface = std::move(s);
    return got;
}

template <class Write>
bool ArtCache::storeWith(std::string_view svg, int width, int height, const Write& write) const {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::path file = fileFor(svg, width, height);
    // Written beside and renamed over: a reader never sees half a file, and two runs
    // writing the same picture leave one whole copy.
    const std::filesystem::path temp = file.string() + ".tmp" + std::to_string(std::random_device{}());
    bool ok = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        ok = out && write(out, keyOf(svg, width, height));
        // Flushing before the second check brings out errors from bytes still buffered, such as a
        // full disk.
        out.flush();
        ok = ok && static_cast<bool>(out);
    }
    // Rename sets ec afresh, so an earlier error from creating the folders doesn't count here.
    if (ok) std::filesystem::rename(temp, file, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

bool ArtCache::store(std::string_view svg, int width, int height, SDL_Surface* surface) const {
    if (!enabled() || !surface) return false;
    if (static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4 > maxBytes) return false;
    // Pictures come as ARGB already; anything else is written from a converted copy.
    SurfacePtr copy(surface->format->format == SDL_PIXELFORMAT_ARGB8888 ? nullptr
                                                                        : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_Surface* argb = copy ? copy.get() : surface;
    // A failed conversion also leaves the copy null, so argb is then the unconverted surface; this
    // format check rejects it.
    if (argb->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(argb)) return false;
    return storeWith(svg, width, height, [&](std::ostream& out, std::uint64_t key) { return artfile::write(out, key, pixelsOf(argb)); });
}

bool ArtCache::store(std::string_view svg, int width, int height, const paint::Runs& runs) const {
    // The limit applies to the unpacked size, however short the runs are: 1080 by 1920 counts as
    // 8,294,400 bytes.
    if (!enabled() || static_cast<std::size_t>(runs.w) * static_cast<std::size_t>(runs.h) * 4 > maxBytes) return false;
    return storeWith(svg, width, height, [&](std::ostream& out, std::uint64_t key) { return artfile::write(out, key, runs); });
}

} // namespace eng::sdl
