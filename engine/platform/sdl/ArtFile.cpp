/*
 * Writes a picture as a fixed header followed by raw arrays, and reads it back in two steps.
 * readHeader has to come first: it leaves the stream at the body and fills the Layout that tells
 * the caller whether readPixels or readRuns applies. Each of those refuses a layout of the other
 * form. Words are stored as they lie in memory, so the byte order is the machine's own.
 */
#include "engine/platform/sdl/ArtFile.hpp"

#include <cstring>
#include <istream>
#include <ostream>

namespace eng::sdl::artfile {
namespace {
// Version 2 keeps big flat pictures as runs; files of version 1 are a miss, drawn and written anew.
constexpr char magic[8] = {'S', 'F', 'A', 'R', 'T', '0', '0', '2'};
enum Kind : std::uint32_t { pixelsKind = 1, runsKind = 2 };

struct Header {
    char magic[8];
    std::uint32_t width, height;
    std::uint64_t key; // of the SVG and the request, read back to catch a renamed file
    std::uint32_t kind;
    std::uint32_t runs; // how many (0 for pixels)
};
// The header is read and written as raw bytes, so padding would become part of the format: 8 + 4 +
// 4 + 8 + 4 + 4 = 32 leaves none.
static_assert(sizeof(Header) == 32);

constexpr std::uint64_t runBytes = sizeof(std::uint32_t) + sizeof(std::uint16_t);

template <class T>
bool readArray(std::istream& in, std::vector<T>& v, std::size_t n) {
    v.resize(n);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(v.data()), static_cast<std::streamsize>(n * sizeof(T))));
}

template <class T>
void writeArray(std::ostream& out, const std::vector<T>& v) {
    out.write(reinterpret_cast<const char*>(v.data()), static_cast<std::streamsize>(v.size() * sizeof(T)));
}

Header headerFor(std::uint64_t key, int w, int h, Kind kind, std::size_t runs) {
    Header hd{};
    std::memcpy(hd.magic, magic, sizeof magic);
    hd.width = static_cast<std::uint32_t>(w);
    hd.height = static_cast<std::uint32_t>(h);
    hd.key = key;
    hd.kind = kind;
    hd.runs = static_cast<std::uint32_t>(runs);
    return hd;
}
} // namespace

bool readHeader(std::istream& in, std::uint64_t key, std::uint64_t fileBytes, Layout& out) {
    Header hd{};
    if (fileBytes < sizeof hd || !in.read(reinterpret_cast<char*>(&hd), sizeof hd)) return false;
    if (std::memcmp(hd.magic, magic, sizeof magic) != 0 || hd.key != key) return false;
    if (hd.width == 0 || hd.height == 0 || hd.width > maxSide || hd.height > maxSide) return false;
    const std::uint64_t pixels = std::uint64_t{hd.width} * hd.height;
    // Needed besides the side limit: 2048 x 2048 is exactly 16 MiB and passes, while 16384 x 16384
    // has allowed sides but would take 1 GiB.
    if (pixels * 4 > maxPixelBytes) return false;
    std::uint64_t body = 0;
    if (hd.kind == pixelsKind) {
        if (hd.runs != 0) return false;
        body = pixels * 4;
    } else if (hd.kind == runsKind) {
        // At least a run a row, at most one a pixel: bounds what is read before it is checked.
        if (hd.runs < hd.height || hd.runs > pixels) return false;
        // There is one row start more than there are rows. With 100 rows and 300 runs: 101 * 4 +
        // 300 * 6 = 2204 bytes.
        body = (std::uint64_t{hd.height} + 1) * sizeof(std::uint32_t) + std::uint64_t{hd.runs} * runBytes;
    } else {
        return false;
    }
    // An exact match also means the run count, which later sizes readRuns' arrays, is backed by
    // bytes the file is said to have.
    if (fileBytes != sizeof hd + body) return false;
    out = Layout{static_cast<int>(hd.width), static_cast<int>(hd.height), hd.kind == runsKind, hd.runs};
    return true;
}

bool readPixels(std::istream& in, const Layout& layout, const paint::Pixels& into) {
    if (layout.runs || !into.data || into.w != layout.w || into.h != layout.h) return false;
    const auto row = static_cast<std::streamsize>(std::size_t(layout.w) * 4);
    // Row by row, because the target's rows may lie further apart in memory than their width; the
    // file holds no such gaps.
    for (int y = 0; y < layout.h; ++y)
        if (!in.read(reinterpret_cast<char*>(into.row(y)), row)) return false;
    return true;
}

bool readRuns(std::istream& in, const Layout& layout, paint::Runs& out) {
    if (!layout.runs) return false;
    // Filled apart from `out`, which stays untouched when a read or the check fails.
    paint::Runs r;
    r.w = layout.w;
    r.h = layout.h;
    if (!readArray(in, r.rowStart, static_cast<std::size_t>(layout.h) + 1) || !readArray(in, r.colors, layout.runCount) ||
        !readArray(in, r.ends, layout.runCount) || !r.valid())
        return false;
    out = std::move(r);
    return true;
}

bool write(std::ostream& out, std::uint64_t key, const paint::Pixels& image) {
    if (!image.data || image.w <= 0 || image.h <= 0) return false;
    const Header hd = headerFor(key, image.w, image.h, pixelsKind, 0);
    out.write(reinterpret_cast<const char*>(&hd), sizeof hd);
    for (int y = 0; y < image.h; ++y)
        out.write(reinterpret_cast<const char*>(image.row(y)), static_cast<std::streamsize>(std::size_t(image.w) * 4));
    // A failed stream stays failed, so one test covers every write above; bytes still buffered may
    // yet fail when flushed.
    return static_cast<bool>(out);
}

bool write(std::ostream& out, std::uint64_t key, const paint::Runs& image) {
    if (!image.valid()) return false;
    const Header hd = headerFor(key, image.w, image.h, runsKind, image.colors.size());
    out.write(reinterpret_cast<const char*>(&hd), sizeof hd);
    writeArray(out, image.rowStart);
    writeArray(out, image.colors);
    writeArray(out, image.ends);
    return static_cast<bool>(out);
}

} // namespace eng::sdl::artfile
