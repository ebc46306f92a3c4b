// The painter's own primitives on memory, one 1080x1920 frame: what a whole-screen paint costs
// at the least (a fill, a copy), and the ways a picture is drawn (at its size, stretched,
// turned), so a change to one of them can be weighed alone.
#include "engine/platform/sdl/Painter.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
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

} // namespace

BENCHMARK_MAIN();
