// Frame time of drawing on a memory surface, by our painter (drawer 0: what headless
// screenshots and a desktop window use) beside SDL's software renderer (drawer 1): the demo
// scene, many turned sprites, and the cost of rasterising a sprite the first time it is drawn
// at a size.
#include "app/DemoScene.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/headless/Offscreen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Drawable.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// A static's initialiser writes the star to the temp directory, so once per process; the temporary
// stream closes at the end of its statement, before the path is returned. Each call makes a new
// sprite, 1 by 1, naming that same file.
std::shared_ptr<eng::Sprite> starSprite() {
    static const std::filesystem::path file = [] {
        auto p = std::filesystem::temp_directory_path() / "snapfit_bench_star.svg";
        std::ofstream(p) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
                         << R"(<polygon points="50,5 61,38 95,38 67,58 78,92 50,72 22,92 33,58 5,38 39,38" fill="#ffd166" stroke="#3b2f2f" stroke-width="3"/>)"
                         << "</svg>";
        return p;
    }();
    auto s = std::make_shared<eng::Sprite>();
    s->path = file.string();
    s->size = {1, 1};
    return s;
}

using Drawer = eng::headless::Offscreen::Drawer;
// arg is the drawer's position among the benchmark's arguments: 0 in BM_DemoFrame, 1 in
// BM_ManySprites, where the sprite count comes first.
Drawer drawerOf(const benchmark::State& state, int arg) { return state.range(arg) == 0 ? Drawer::Painter : Drawer::SdlSoftware; }

void report(benchmark::State& state, const eng::headless::Offscreen& target) {
    state.counters["drawCalls"] = target.stats().drawCalls;
    state.counters["items"] = target.stats().itemsDrawn;
}

void BM_DemoFrame(benchmark::State& state) {
    eng::Log::setStdout(false);
    eng::Screen::setSize(1080, 1920);
    eng::Scene scene;
    demo::build(scene);
    // 90 steps of 1/60 s bring the scene to 1.5 s before timing. The loop does not step it
    // further, so it measures building and drawing the list, not the scene's own updates.
    for (int i = 0; i < 90; ++i) scene.step(1.0f / 60.0f);
    eng::headless::Offscreen target(1080, 1920, drawerOf(state, 0));
    eng::DrawList list;
    for (auto _ : state) {
        eng::buildDrawList(scene, list);
        target.render(list);
        benchmark::ClobberMemory();
    }
    report(state, target);
}
BENCHMARK(BM_DemoFrame)->ArgName("drawer")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ManySprites(benchmark::State& state) {
    eng::Log::setStdout(false);
    const auto sprite = starSprite();
    eng::DrawList list;
    list.screenSize = {1080, 1920};
    for (int i = 0; i < state.range(0); ++i) {
        eng::DrawItem item;
        item.sprite = sprite;
        // The scale runs from 0.4 to 0.498 and repeats every 50 sprites, so 200 sprites still use
        // 50 scales.
        const float a = static_cast<float>(i) * 0.7f, s = 0.4f + 0.002f * static_cast<float>(i % 50);
        item.transform = glm::mat3(1.0f);
        // The first two columns turn by a and scale by s; the third moves. Sprite 10 lands at (3.7
        // - 2.5, 5.3 - 4.5) = (1.2, 0.8), and fmod keeps x within 2.5 and y within 4.5 of the
        // centre.
        item.transform[0] = {s * std::cos(a), s * std::sin(a), 0};
        item.transform[1] = {-s * std::sin(a), s * std::cos(a), 0};
        item.transform[2] = {std::fmod(static_cast<float>(i) * 0.37f, 5.0f) - 2.5f, std::fmod(static_cast<float>(i) * 0.53f, 9.0f) - 4.5f, 1};
        list.items.push_back(item);
    }
    eng::headless::Offscreen target(1080, 1920, drawerOf(state, 1));
    target.render(list); // rasterised once, outside the timing
    for (auto _ : state) {
        target.render(list);
        benchmark::ClobberMemory();
    }
    report(state, target);
}
BENCHMARK(BM_ManySprites)->ArgNames({"sprites", "drawer"})->ArgsProduct({{50, 200}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_FirstRasterisation(benchmark::State& state) {
    eng::Log::setStdout(false);
    const auto sprite = starSprite();
    eng::DrawList list;
    list.screenSize = {512, 512};
    list.cameraHalfHeight = 0.5f; // the sprite fills the frame: 512 px
    eng::DrawItem item;
    item.sprite = sprite;
    list.items.push_back(item);
    for (auto _ : state) {
        // Made inside the loop, so its construction and release are timed too; a target kept
        // across passes could reuse the picture rasterised in the first.
        eng::headless::Offscreen target(512, 512); // a fresh cache each time
        target.render(list);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FirstRasterisation)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
