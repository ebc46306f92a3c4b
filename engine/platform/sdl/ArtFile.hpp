#pragma once
// The art cache's files: a header, then the picture as pixels (its rows of ARGB words) or as
// runs (its row starts, the runs' colours, their ends). The cache folder is outside input:
// nothing is taken from a file until its header agrees with its length and the picture it asks
// for is in bounds, and runs are checked whole (every row ends exactly at the width) before
// they are handed on. Apart from SDL, so the reader can be fuzzed on its own.
#include "engine/platform/sdl/Painter.hpp"

#include <cstdint>
#include <iosfwd>

namespace eng::sdl::artfile {

constexpr std::uint32_t maxSide = 16384;
// Pictures larger than this (as pixels) are not kept: they cost more to read than to draw again.
constexpr std::size_t maxPixelBytes = std::size_t{16} << 20;

struct Layout {
    int w = 0, h = 0;
    bool runs = false;
    std::uint32_t runCount = 0;
};

// The header of a file `fileBytes` long, checked against the picture's key and the length;
// false for anything else (another version, another picture, cut short, grown, out of bounds).
bool readHeader(std::istream& in, std::uint64_t key, std::uint64_t fileBytes, Layout& out);
// The body after the header, into `into` (of the layout's size).
bool readPixels(std::istream& in, const Layout& layout, const paint::Pixels& into);
// The body after the header as runs, checked whole.
bool readRuns(std::istream& in, const Layout& layout, paint::Runs& out);

bool write(std::ostream& out, std::uint64_t key, const paint::Pixels& image);
bool write(std::ostream& out, std::uint64_t key, const paint::Runs& image);

} // namespace eng::sdl::artfile
