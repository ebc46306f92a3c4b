// Feeds arbitrary bytes to the template loader: parse and check, and when the bytes make a
// valid template, build it into a throwaway scene and run a frame. Beyond the sanitizers it
// checks the loader's promises: a refusal is one line naming the file, and a copy has exactly
// the nodes the template says.
#include "assets_probe.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

const eng::ComponentRegistry& registry() {
    static eng::ComponentRegistry reg;
    static const bool filled = [] {
        eng::Log::setStdout(false);
        // Fixture files: inputs that name sprites, clips or templates reach real files.
        eng::Assets::setRoot(SNAPFIT_FUZZ_DATA);
        // The engine's own registration would pull in every module; these two are what the
        // probes refer to.
        reg.type<eng::Camera>("Camera").field("orthographicSize", &eng::Camera::orthographicSize);
        reg.type<eng::BoxCollider2D>("BoxCollider2D")
            .field("size", &eng::BoxCollider2D::size)
            .field("offset", &eng::BoxCollider2D::offset);
        probe::registerProbes(reg);
        return true;
    }();
    (void)filled;
    return reg;
}

[[noreturn]] void broken() { std::abort(); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& reg = registry();
    probe::Journal::get().reset();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto t = eng::parseTemplate(text, "fuzz.json", error, reg);
    if (!t) {
        if (error.rfind("fuzz.json: ", 0) != 0 || error.find('\n') != std::string::npos) broken();
        return 0;
    }
    if (!error.empty()) broken();
    eng::Scene scene;
    auto roots = eng::instantiateAll(*t, scene);
    if (roots.size() != t->rootCount() || scene.nodeCount() != t->nodeCount()) broken();
    std::vector<probe::Probe*> probes;
    for (const auto& r : roots)
        if (r) r->getComponentsInChildren(probes);
    for (probe::Probe* p : probes) {
        p->click.invoke();
        if (p->effect) p->effect.instantiate(&p->node());
    }
    scene.step(1.0f / 60.0f);
    return 0;
}
