// Frame step of a scene of 1,000 nodes, each with a live component that does a
// little transform work, as level scripts and widgets do every frame.
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"

#include <benchmark/benchmark.h>

namespace {
struct Spinner : eng::Component {
    float angle = 0.0f;
    void onFrame() override {
        angle += 1.0f;
        transform().setLocalEulerAngles(glm::vec3(0, 0, angle));
    }
};

void BM_FrameStep1000Nodes(benchmark::State& state) {
    eng::Log::setStdout(false);
    eng::Scene scene;
    for (int i = 0; i < 100; ++i) {
        eng::Node& group = scene.createNode("group");
        for (int j = 0; j < 9; ++j) scene.createNode("leaf", &group).addComponent<Spinner>();
        group.addComponent<Spinner>();
    }
    scene.step(1.0f / 60.0f);
    for (auto _ : state) scene.step(1.0f / 60.0f);
    state.counters["nodes"] = static_cast<double>(scene.nodeCount());
}
BENCHMARK(BM_FrameStep1000Nodes);
} // namespace

BENCHMARK_MAIN();
