// Building the draw list of a scene of 1,000 sprites in 100 groups, with mixed sorting
// orders, as a busy level with its row of pieces and effects would have.
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/render/SpriteRenderer.hpp"

#include <benchmark/benchmark.h>

namespace {

void BM_BuildDrawList1000Sprites(benchmark::State& state) {
    eng::Log::setStdout(false);
    eng::Scene scene;
    scene.createNode("Main Camera").addComponent<eng::Camera>();
    auto sprite = std::make_shared<eng::Sprite>();
    sprite->size = {1.2f, 0.8f};
    for (int i = 0; i < 100; ++i) {
        eng::Node& group = scene.createNode("group");
        group.transform().setLocalPosition(glm::vec2(0.1f * static_cast<float>(i), 0.0f));
        group.transform().setLocalEulerAngles({0, 0, static_cast<float>(i)});
        for (int j = 0; j < 10; ++j) {
            eng::Node& n = scene.createNode("sprite", &group);
            n.transform().setLocalPosition(glm::vec2(0.0f, 0.2f * static_cast<float>(j)));
            auto& r = n.addComponent<eng::SpriteRenderer>();
            r.sprite = sprite;
            r.sortingOrder = (i * 7 + j) % 5;
        }
    }
    eng::DrawList list;
    for (auto _ : state) {
        eng::buildDrawList(scene, list);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_BuildDrawList1000Sprites)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
