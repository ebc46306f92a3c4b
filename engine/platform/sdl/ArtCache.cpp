#include "engine/platform/sdl/ArtCache.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>
#include <vector>

namespace eng::sdl {
namespace {
constexpr char magic[8] = {'S', 'F', 'A', 'R', 'T', '0', '0', '1'};

struct Header {
    char magic[8];
    std::uint32_t width, height;
    std::uint64_t hash; // of the SVG and the request, read back to catch a renamed file
};

std::uint64_t fnv1a(std::string_view bytes, std::uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::uint64_t keyOf(std::string_view svg, int width, int height) {
    const std::string request = "|" + std::to_string(width) + "x" + std::to_string(height);
    return fnv1a(request, fnv1a(svg));
}
} // namespace

std::filesystem::path ArtCache::defaultFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "snapfit" / "art";
    if (const char* home = std::getenv("HOME"); home && *home == '/') return std::filesystem::path(home) / ".cache" / "snapfit" / "art";
    return {};
}

std::filesystem::path ArtCache::fileFor(std::string_view svg, int width, int height) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.px", static_cast<unsigned long long>(keyOf(svg, width, height)));
    return folder_ / name;
}

SDL_Surface* ArtCache::load(std::string_view svg, int width, int height) const {
    if (!enabled()) return nullptr;
    std::ifstream in(fileFor(svg, width, height), std::ios::binary);
    if (!in) return nullptr;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || std::memcmp(h.magic, magic, sizeof magic) != 0 ||
        h.hash != keyOf(svg, width, height) || h.width == 0 || h.height == 0 || h.width > 16384 || h.height > 16384 ||
        std::size_t{h.width} * h.height * 4 > maxBytes)
        return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.width), static_cast<int>(h.height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    const std::size_t row = std::size_t{h.width} * 4;
    for (int y = 0; y < s->h; ++y) {
        if (!in.read(static_cast<char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch, static_cast<std::streamsize>(row))) {
            SDL_FreeSurface(s);
            return nullptr;
        }
    }
    if (in.peek() != std::char_traits<char>::eof()) { // longer than its header says
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

bool ArtCache::store(std::string_view svg, int width, int height, SDL_Surface* surface) const {
    if (!enabled() || !surface) return false;
    const std::size_t row = static_cast<std::size_t>(surface->w) * 4;
    if (row * static_cast<std::size_t>(surface->h) > maxBytes) return false;
    // Pictures come as ARGB already; anything else is written from a converted copy.
    SDL_Surface* copy = surface->format->format == SDL_PIXELFORMAT_ARGB8888 ? nullptr
                                                                              : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    const SDL_Surface* argb = copy ? copy : surface;
    if (argb->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::path file = fileFor(svg, width, height);
    // Written beside and renamed over: a reader never sees half a file, and two runs
    // writing the same picture leave one whole copy.
    const std::filesystem::path temp = file.string() + ".tmp" + std::to_string(std::random_device{}());
    bool ok = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        Header h{};
        std::memcpy(h.magic, magic, sizeof magic);
        h.width = static_cast<std::uint32_t>(argb->w);
        h.height = static_cast<std::uint32_t>(argb->h);
        h.hash = keyOf(svg, width, height);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        for (int y = 0; y < argb->h; ++y)
            out.write(static_cast<const char*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch, static_cast<std::streamsize>(row));
        out.flush();
        ok = static_cast<bool>(out);
    }
    SDL_FreeSurface(copy);
    if (ok) std::filesystem::rename(temp, file, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace eng::sdl
