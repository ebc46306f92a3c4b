/*
 * Ties the engine to the game at start-up: the component types go into the global registry, and
 * the scene template is then loaded and copied into the caller's scene. Scripted targets are
 * looked up through GameCtr::instance at each request rather than at installation, so the resolver
 * can be installed before a level exists and follows level changes.
 */
#include "game/GameApp.hpp"

#include "drag/DragBase.hpp"
#include "engine/assets/EngineComponents.hpp"
#include "engine/assets/Template.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/ScriptPlayer.hpp"
#include "game/GameComponents.hpp"
#include "game/GameCtr.hpp"
#include "game/Variables.hpp"

namespace snapfit {

namespace gc = Ovrin::GameMng::GameCtr;
using Ovrin::GameMng::DragManager::DragBase;

void registerAllComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::registerEngineComponents(eng::ComponentRegistry::global());
    registerGameComponents(eng::ComponentRegistry::global());
}

bool buildGameScene(eng::Scene& scene) {
    registerAllComponents();
    std::string error;
    auto scene_ = eng::TemplateCache::load("scene.json", error);
    if (!scene_) {
        eng::log("cannot load the game's scene: " + error);
        return false;
    }
    eng::instantiateAll(*scene_, scene);
    return true;
}

void installScriptTargets() {
    eng::ScriptPlayer::setTargetResolver([](std::string_view kind, int k) -> std::optional<glm::vec2> {
        if (!gc::GameCtr::instance || !gc::GameCtr::instance->newObj) return std::nullopt;
        const DragBase* level = gc::GameCtr::instance->newObj->getComponent<DragBase>();
        if (!level || k < 0 || k >= static_cast<int>(level->Puzzles.size())) return std::nullopt;
        const auto& p = level->Puzzles[static_cast<std::size_t>(k)];
        // Any kind other than "piece" gives the target node. k counts from zero: with 5 puzzles, 0
        // to 4 can resolve, while -1 and 5 give nullopt.
        const eng::Ref<eng::Node>& n = kind == "piece" ? p.obj : p.objTarget;
        if (!n) return std::nullopt;
        return glm::vec2(n->transform().position());
    });
}

bool startAtLevel(int level) {
    if (level < 1 || level > 30) return false;
    Variables::ReachedLevel(level);
    return true;
}

} // namespace snapfit
