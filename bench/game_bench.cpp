// One frame of the real game with a piece in the hand, and loading a level once its
// sprites are cached: the budgets are well under 1 ms and one 60 Hz frame.
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/Template.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/platform/Config.hpp"
#include "wiring/GameApp.hpp"
#include "game/GameCtr.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

struct Game {
    std::filesystem::path prefs = std::filesystem::temp_directory_path() / "snapfit-bench-prefs";
    eng::Scene scene;
    Game() {
        eng::Log::setStdout(false);
        std::filesystem::remove_all(prefs);
        eng::Prefs::open(prefs);
        eng::Assets::setRoot(SNAPFIT_ASSETS);
        eng::Config::load(std::string(SNAPFIT_ASSETS) + "/config/deploy.json");
        eng::Localization::shared().loadFile(std::string(SNAPFIT_ASSETS) + "/l10n/terms.csv");
        eng::Screen::setSize(1080, 1920);
        eng::Prefs::setInt("ReachedLevel", 2);
        snapfit::buildGameScene(scene);
        for (int i = 0; i < 5; ++i) scene.step(1.0f / 60);
    }
    ~Game() { eng::Prefs::close(); }
};

void BM_GameFrameWithAPieceHeld(benchmark::State& state) {
    Game g;
    const eng::Camera* cam = eng::Camera::main();
    eng::PointerFrame down;
    down.wentDown = down.held = true;
    down.position = cam->worldToScreen({-1.875f, -3.25f, 0.0f}); // the door in its slot
    eng::Input::setFrame(down);
    g.scene.step(1.0f / 60);
    float x = 0.0f;
    eng::DrawList list;
    for (auto _ : state) {
        eng::PointerFrame held;
        held.held = true;
        x = x > 200.0f ? 0.0f : x + 1.0f;
        held.position = down.position + glm::vec2(x, x);
        eng::Input::setFrame(held);
        g.scene.step(1.0f / 60);
        eng::buildDrawList(g.scene, list);
    }
    eng::Input::reset();
    state.counters["drawItems"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_GameFrameWithAPieceHeld)->Unit(benchmark::kMicrosecond);

void BM_LoadLevelTwoCached(benchmark::State& state) {
    Game g;
    auto& game = *Ovrin::GameMng::GameCtr::GameCtr::instance;
    for (auto _ : state) {
        game.GenerateObject(2);
        g.scene.step(1.0f / 60); // the old level goes at the end of the frame
    }
}
BENCHMARK(BM_LoadLevelTwoCached)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
