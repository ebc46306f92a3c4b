// The painter's own primitives on memory, one 1080x1920 frame: what a whole-screen paint costs
// at the least (a fill, a copy), and the ways a picture is drawn (at its size, stretched,
// turned), so a change to one of them can be weighed alone.
#include "engine/platform/sdl/Painter.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <cstdint>
#include <optional>
#include <vector>

namespace {
namespace paint = eng::sdl::paint;

constexpr int frameW = 1080, frameH = 1920;

struct Picture {
    std::vector<std::uint32_t> words;
    paint::Pixels pixels;
    Picture(int w, int h, bool opaque) : words(static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
        // Flat areas, soft edges and some transparency, as drawn art has.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t a = opaque ? 255u : static_cast<std::uint32_t>((x * 7 + y * 3) % 256);
                const std::uint32_t c =
                    static_cast<std::uint32_t>(((x / 40) * 0x1F3A5Bu + (y / 30) * 0x2B1C07u) & 0xFFFFFFu);
                words[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                      static_cast<std::size_t>(x)] = (a << 24) | c;
            }
        pixels = paint::Pixels{words.data(), w, h, w};
    }
};

struct Frame : Picture {
    Frame() : Picture(frameW, frameH, true) {}
};

void corners(glm::vec2 out[4], float x, float y, float w, float h, float turn = 0.0f) {
    const glm::vec2 c{x + w / 2, y + h / 2}, ax{std::cos(turn) * w / 2, std::sin(turn) * w / 2},
        ay{-std::sin(turn) * h / 2, std::cos(turn) * h / 2};
    out[0] = c - ax - ay;
    out[1] = c + ax - ay;
    out[2] = c + ax + ay;
    out[3] = c - ax + ay;
}

const paint::Rect whole{0, 0, frameW, frameH};

void BM_FillFrame(benchmark::State& state) {
    Frame to;
    for (auto _ : state) {
        paint::fillRect(to.pixels, whole, 0xFF336699u);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillFrame)->Unit(benchmark::kMicrosecond);

// A background at its own size, copied (opaque) or blended.
void BM_FrameAtOwnSize(benchmark::State& state) {
    Frame to;
    const Picture bg(frameW, frameH, state.range(0) == 0);
    glm::vec2 c[4];
    corners(c, 0, 0, frameW, frameH);
    const paint::Mode mode = state.range(0) == 0 ? paint::Mode::Copy : paint::Mode::Blend;
    for (auto _ : state) {
        paint::drawImage(to.pixels, whole, bg.pixels, c, paint::Tint{}, mode);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameAtOwnSize)->ArgName("blend")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A dimming veil over the whole frame, as a popup fades in.
void BM_VeilFrame(benchmark::State& state) {
    Frame to;
    glm::vec2 c[4];
    corners(c, 0, 0, frameW, frameH);
    for (auto _ : state) {
        paint::fillQuad(to.pixels, whole, c, paint::Tint{0, 0, 0, 96}, paint::Mode::Blend);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_VeilFrame)->Unit(benchmark::kMicrosecond);

// A picture drawn smaller than it was rasterised (a size step above its drawn size), blended:
// arg 0 a panel 1408x1056 squeezed into 900x980, arg 1 a piece 320 drawn at 287.
void BM_Stretched(benchmark::State& state) {
    Frame to;
    const bool panel = state.range(0) == 0;
    const Picture art(panel ? 1408 : 320, panel ? 1056 : 320, false);
    glm::vec2 c[4];
    if (panel)
        corners(c, 90.3f, 470.6f, 900, 980);
    else
        corners(c, 400.4f, 800.7f, 287.3f, 287.3f);
    for (auto _ : state) {
        paint::drawImage(to.pixels, whole, art.pixels, c, paint::Tint{}, paint::Mode::Blend);
        benchmark::ClobberMemory();
    }
    state.counters["pixels/s"] = benchmark::Counter(panel ? 900.0 * 980.0 : 287.3 * 287.3,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Stretched)->ArgName("piece")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A turned piece (a skeleton's part, a spinning star).
void BM_Turned(benchmark::State& state) {
    Frame to;
    const Picture art(320, 320, false);
    glm::vec2 c[4];
    corners(c, 400.4f, 800.7f, 287.3f, 287.3f, 0.4f);
    for (auto _ : state) {
        paint::drawImage(to.pixels, whole, art.pixels, c, paint::Tint{}, paint::Mode::Blend);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Turned)->Unit(benchmark::kMicrosecond);

// A flat background (blocks of colour, 27 runs a row, as the levels' have 11-25) drawn from its
// pixels or from its runs: arg stretched 0 at its own size (copied), 1 squeezed from 1152x2048
// into the frame, as a background a size step up is.
void BM_FlatBackground(benchmark::State& state) {
    Frame to;
    const bool runs = state.range(0) != 0, stretched = state.range(1) != 0;
    const int w = stretched ? 1152 : frameW, h = stretched ? 2048 : frameH;
    std::vector<std::uint32_t> words(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            words[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                0xFF000000u | static_cast<std::uint32_t>(((x / 40) * 0x1F3A5Bu + (y / 30) * 0x2B1C07u) & 0xFFFFFFu);
    const paint::Pixels pixels{words.data(), w, h, w};
    const std::optional<paint::Runs> asRuns = paint::encodeRuns(pixels);
    if (!asRuns) {
        state.SkipWithError("the background did not encode");
        return;
    }
    glm::vec2 c[4];
    corners(c, 0, 0, frameW, frameH);
    for (auto _ : state) {
        if (runs) paint::drawImage(to.pixels, whole, *asRuns, c, paint::Tint{}, paint::Mode::Copy);
        else paint::drawImage(to.pixels, whole, pixels, c, paint::Tint{}, paint::Mode::Copy);
        benchmark::ClobberMemory();
    }
    state.counters["held MiB"] = static_cast<double>(runs ? asRuns->bytes() : words.size() * 4) / (1 << 20);
}
BENCHMARK(BM_FlatBackground)->ArgNames({"runs", "stretched"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

// Drawn art as it rasterises: shapes of flat colour with an outline, edges anti-aliased over
// about a pixel and a half, clear outside. Each shape is an ellipse or a rounded rectangle
// (radius r at its corners), filled and outlined, painted over the ones before it.
struct Shape {
    float cx, cy, rx, ry, corner; // corner < 0: an ellipse
    std::uint32_t fill, outline;  // ARGB, straight alpha
    float outlineWidth;
};

// Signed distance in pixels from the shape's edge (negative inside).
float distanceTo(const Shape& s, float x, float y) {
    const float px = std::abs(x - s.cx), py = std::abs(y - s.cy);
    if (s.corner < 0) {
        const float k = std::sqrt((px * px) / (s.rx * s.rx) + (py * py) / (s.ry * s.ry));
        return (k - 1.0f) * std::min(s.rx, s.ry);
    }
    const float qx = px - (s.rx - s.corner), qy = py - (s.ry - s.corner);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - s.corner;
}

// Straight-alpha "over" in real numbers, kept to 8 bits a channel.
std::uint32_t over(std::uint32_t dst, std::uint32_t src, float coverage) {
    const float sa = static_cast<float>(src >> 24) / 255.0f * coverage, da = static_cast<float>(dst >> 24) / 255.0f;
    const float oa = sa + da * (1 - sa);
    if (oa <= 0) return 0;
    std::uint32_t out = static_cast<std::uint32_t>(std::lround(oa * 255)) << 24;
    for (int shift : {16, 8, 0}) {
        const float sc = static_cast<float>((src >> shift) & 0xFF), dc = static_cast<float>((dst >> shift) & 0xFF);
        out |= static_cast<std::uint32_t>(std::lround((sc * sa + dc * da * (1 - sa)) / oa)) << shift;
    }
    return out;
}

struct Art {
    std::vector<std::uint32_t> words;
    paint::Pixels pixels;
    Art(int w, int h, std::initializer_list<Shape> shapes) : words(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0u) {
        constexpr float soft = 1.5f; // the width of an anti-aliased edge
        auto cover = [](float d) { return std::clamp(0.5f - d / soft, 0.0f, 1.0f); };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint32_t& p = words[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
                for (const Shape& s : shapes) {
                    const float d = distanceTo(s, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                    if (const float c = cover(d); c > 0) p = over(p, s.outline, c);
                    if (const float c = cover(d + s.outlineWidth); c > 0) p = over(p, s.fill, c);
                }
            }
        pixels = paint::Pixels{words.data(), w, h, w};
    }
};

// A strip of confetti, white so it can be tinted, with a dark outline: 48x80, as rasterised
// for a 1080-wide screen.
const Art& confettiStrip() {
    static const Art art(48, 80, {Shape{24, 40, 20, 36, 12, 0xFFFFFFFFu, 0xFF3B2F2Fu, 6}});
    return art;
}

// The won screen's burst: 90 strips at once, each turned its own way, a little smaller as it
// ages, tinted one of six colours and fading (the picture stays pixels: turned art is kept so).
// Arg tinted 0 draws them white and unfaded, 2 white and fading (as the stars are).
void BM_Confetti(benchmark::State& state) {
    Frame to;
    const Art& strip = confettiStrip();
    const bool tinted = state.range(0) == 1, faded = state.range(0) == 2;
    const std::uint32_t colours[] = {0xE85D5D, 0xFFD166, 0x4D9DE0, 0x57BB8A, 0x9B6FD1, 0xFF9ECD};
    constexpr int pieces = 90;
    struct Piece {
        glm::vec2 c[4];
        paint::Tint tint;
    };
    std::vector<Piece> burst(pieces);
    for (int i = 0; i < pieces; ++i) {
        Piece& p = burst[static_cast<std::size_t>(i)];
        const float scale = 1.0f - 0.2f * static_cast<float>(i % 11) / 10.0f;
        const float turn = static_cast<float>(i) * 2.39996f; // the golden angle: every way round
        corners(p.c, 60.3f + static_cast<float>((i * 97) % 900), 100.6f + static_cast<float>((i * 211) % 1700), 48 * scale, 80 * scale, turn);
        const std::uint32_t rgb = colours[i % 6];
        const auto alpha = static_cast<std::uint8_t>(231 + i % 4);
        p.tint = tinted ? paint::Tint{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb), alpha}
                 : faded ? paint::Tint{255, 255, 255, alpha}
                         : paint::Tint{};
    }
    for (auto _ : state) {
        for (const Piece& p : burst) paint::drawImage(to.pixels, whole, strip.pixels, p.c, p.tint, paint::Mode::Blend);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Confetti)->ArgName("tinted")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The fading burst under each build of the loops that gather texels this machine runs (0 the
// widest, 1 AVX2, 2 plain: phones run the plain one), so a change to one is measured there.
void BM_ConfettiBuild(benchmark::State& state) {
    const auto build = static_cast<paint::GatherBuild>(state.range(0));
    if (!paint::useGathers(build)) {
        state.SkipWithError("this processor has no such loops");
        return;
    }
    Frame to;
    const Art& strip = confettiStrip();
    glm::vec2 c[90][4];
    for (int i = 0; i < 90; ++i) {
        const float scale = 1.0f - 0.2f * static_cast<float>(i % 11) / 10.0f;
        corners(c[i], 60.3f + static_cast<float>((i * 97) % 900), 100.6f + static_cast<float>((i * 211) % 1700), 48 * scale, 80 * scale,
                static_cast<float>(i) * 2.39996f);
    }
    for (auto _ : state) {
        for (int i = 0; i < 90; ++i)
            paint::drawImage(to.pixels, whole, strip.pixels, c[i], paint::Tint{255, 255, 255, static_cast<std::uint8_t>(231 + i % 4)}, paint::Mode::Blend);
        benchmark::ClobberMemory();
    }
    paint::useGathers(paint::GatherBuild::Widest);
}
BENCHMARK(BM_ConfettiBuild)->ArgName("build")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A big soft-edged picture blended at its own size, from its runs (as a picture of 128 KiB or
// more is kept) or its pixels: arg smoke 0 a rocket 444x810 (opaque inside, outlined, a clear
// shadow), 1 a cloud of smoke 527x265 (translucent throughout); faded 1 draws it at alpha 200.
void BM_SoftEdged(benchmark::State& state) {
    Frame to;
    const bool smoke = state.range(0) != 0, runs = state.range(1) != 0, faded = state.range(2) != 0;
    static const Art rocket(444, 810, {
                                          Shape{222, 760, 200, 40, -1, 0x50000000u, 0x00000000u, 0},      // shadow
                                          Shape{110, 620, 90, 150, -1, 0xFFE85D5Du, 0xFF3B2F2Fu, 5},      // fins
                                          Shape{334, 620, 90, 150, -1, 0xFFE85D5Du, 0xFF3B2F2Fu, 5},
                                          Shape{222, 400, 130, 360, 120, 0xFFFFFFFFu, 0xFF3B2F2Fu, 6},    // body
                                          Shape{222, 520, 128, 24, 0, 0xFF4D9DE0u, 0xFF3B2F2Fu, 0},      // stripe
                                          Shape{222, 260, 60, 60, -1, 0xFFBFE3F7u, 0xFF3B2F2Fu, 6},       // window
                                      });
    static const Art cloud(527, 265, {
                                         Shape{130, 160, 110, 90, -1, 0xC8F2F2F2u, 0x00000000u, 0},
                                         Shape{260, 120, 140, 110, -1, 0xC8F2F2F2u, 0x00000000u, 0},
                                         Shape{400, 160, 115, 95, -1, 0xC8E8E8E8u, 0x00000000u, 0},
                                         Shape{263, 200, 230, 55, -1, 0xB4DDDDDDu, 0x00000000u, 0},
                                     });
    const Art& art = smoke ? cloud : rocket;
    const std::optional<paint::Runs> asRuns = paint::encodeRuns(art.pixels);
    if (!asRuns) {
        state.SkipWithError("the picture did not encode");
        return;
    }
    glm::vec2 c[4];
    corners(c, 300, 500, static_cast<float>(art.pixels.w), static_cast<float>(art.pixels.h));
    const paint::Tint tint = faded ? paint::Tint{255, 255, 255, 200} : paint::Tint{};
    for (auto _ : state) {
        if (runs) paint::drawImage(to.pixels, whole, *asRuns, c, tint, paint::Mode::Blend);
        else paint::drawImage(to.pixels, whole, art.pixels, c, tint, paint::Mode::Blend);
        benchmark::ClobberMemory();
    }
    state.counters["runs/row"] = static_cast<double>(asRuns->colors.size()) / art.pixels.h;
}
BENCHMARK(BM_SoftEdged)->ArgNames({"smoke", "runs", "faded"})->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

// Soft-edged pictures kept as runs (as one of 128 KiB or more is) drawn a little off the size
// they are shown at, blended: a popup's panel (arg round 0: 1408x1056, shown at 900x980, a size
// step above, as it scales in) and a round win picture (1: 480x480, shown at 460, as it pulses);
// swell 0 draws it at 0.92 of that size, 1 at 1.06; faded 1 at alpha 200.
void BM_StretchedRuns(benchmark::State& state) {
    Frame to;
    const bool round = state.range(0) != 0, swell = state.range(1) != 0, faded = state.range(2) != 0;
    static const Art panel(1408, 1056, {
                                           Shape{712, 540, 690, 500, 90, 0x50000000u, 0x00000000u, 0},      // shadow
                                           Shape{704, 524, 690, 500, 90, 0xFFFFF8F0u, 0xFF3B2F2Fu, 8},      // panel
                                           Shape{704, 524, 660, 470, 70, 0x00000000u, 0xFFFFD166u, 14},     // inner border
                                           Shape{704, 150, 360, 60, 60, 0xFFE85D5Du, 0xFF3B2F2Fu, 6},       // banner
                                           Shape{470, 860, 190, 70, 70, 0xFF57BB8Au, 0xFF3B2F2Fu, 6},       // buttons
                                           Shape{938, 860, 190, 70, 70, 0xFF57BB8Au, 0xFF3B2F2Fu, 6},
                                       });
    static const Art disc(480, 480, {
                                        Shape{240, 240, 236, 236, -1, 0xFF4D9DE0u, 0xFF3B2F2Fu, 6},        // plate
                                        Shape{240, 240, 200, 200, -1, 0x00000000u, 0xFFBFE3F7u, 10},       // ring
                                        Shape{240, 210, 110, 90, -1, 0xFFFFD166u, 0xFF3B2F2Fu, 5},         // face
                                        Shape{200, 190, 14, 20, -1, 0xFF3B2F2Fu, 0x00000000u, 0},          // eyes
                                        Shape{280, 190, 14, 20, -1, 0xFF3B2F2Fu, 0x00000000u, 0},
                                        Shape{240, 390, 170, 40, 20, 0xFFE85D5Du, 0xFF3B2F2Fu, 5},         // ribbon
                                    });
    const Art& art = round ? disc : panel;
    const std::optional<paint::Runs> asRuns = paint::encodeRuns(art.pixels);
    if (!asRuns) {
        state.SkipWithError("the picture did not encode");
        return;
    }
    const float scale = swell ? 1.06f : 0.92f;
    const float w = (round ? 460.0f : 900.0f) * scale, h = (round ? 460.0f : 980.0f) * scale;
    glm::vec2 c[4];
    corners(c, 540.3f - w / 2, 960.6f - h / 2, w, h);
    const paint::Tint tint = faded ? paint::Tint{255, 255, 255, 200} : paint::Tint{};
    for (auto _ : state) {
        paint::drawImage(to.pixels, whole, *asRuns, c, tint, paint::Mode::Blend);
        benchmark::ClobberMemory();
    }
    state.counters["runs/row"] = static_cast<double>(asRuns->colors.size()) / art.pixels.h;
    state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(w * h), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_StretchedRuns)->ArgNames({"round", "swell", "faded"})->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
