/*
 * Takes the game from component registration to a built scene, and drives and checks it from
 * outside. Everything after the build reaches the live level through GameCtr::instance, so each
 * function copes with there being no controller. Autoplay is fed once a frame: it notices a new
 * level, then deals with adverts, then popups, and only when neither is in the way plays the
 * walkthrough. startAtLevel writes the stored level that checkGameState later reads back.
 */
#include "wiring/GameApp.hpp"

#include "drag/DragBase.hpp"
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/EngineComponents.hpp"
#include "engine/assets/Template.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/ScriptPlayer.hpp"
#include "engine/sdk/AdNetwork.hpp"
#include "wiring/GameComponents.hpp"
#include "game/GameCtr.hpp"
#include "game/LevelList.hpp"
#include "game/Variables.hpp"

namespace snapfit {

namespace gc = Ovrin::GameMng::GameCtr;
using Ovrin::GameMng::DragManager::DragBase;

void registerAllComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::ComponentRegistry& reg = eng::ComponentRegistry::global();
    eng::registerEngineComponents(reg);
    registerGameComponents(reg);
}

// Registration comes first because the scene's templates name components by their registered
// types. On failure the scene is left untouched, and the reason is logged even when why is null.
bool buildGameScene(eng::Scene& scene, std::string* why) {
    registerAllComponents();
    std::string error;
    auto scene_ = eng::TemplateCache::load("scene.json", error);
    if (!scene_) {
        eng::log("cannot load the game's scene: " + error);
        if (why) *why = error;
        return false;
    }
    eng::instantiateAll(*scene_, scene);
    return true;
}

void installScriptTargets() {
    // The level is looked up on every call, so a script keeps working after the level changes. The
    // range check precedes every kind, so DropPoint only gets a valid index: with five pieces, k
    // runs from 0 to 4.
    eng::ScriptPlayer::setTargetResolver([](std::string_view kind, int k) -> std::optional<glm::vec2> {
        if (!gc::GameCtr::instance || !gc::GameCtr::instance->newObj) return std::nullopt;
        const DragBase* level = gc::GameCtr::instance->newObj->getComponent<DragBase>();
        if (!level || k < 0 || k >= static_cast<int>(level->Puzzles.size())) return std::nullopt;
        if (kind == "drop") return level->DropPoint(k);
        if (kind != "piece" && kind != "target") return std::nullopt;
        const auto& p = level->Puzzles[static_cast<std::size_t>(k)];
        const eng::Ref<eng::Node>& n = kind == "piece" ? p.obj : p.objTarget;
        if (!n) return std::nullopt;
        return glm::vec2(n->transform().position());
    });
}

void Autoplay::feed(std::uint64_t frame, eng::Scene& scene, eng::PointerTracker& pointer, std::string& typed) {
    if (done_) return;
    const gc::GameCtr* game = gc::GameCtr::instance.get();
    // Comparing object ids rather than level numbers means a level that is loaded again, as a new
    // object, gets its walkthrough from the start.
    if (game && game->newObj && game->newObj->objectId() != level_) {
        level_ = game->newObj->objectId();
        const int n = game->_index;
        const std::string path = eng::Assets::root() + "/walkthroughs/lv" + std::to_string(n) + ".jsonl";
        std::string error;
        playing_ = player_.loadFile(path, error);
        if (playing_) {
            player_.setBaseFrame(frame);
            eng::log("autoplay: level " + std::to_string(n));
        } else {
            eng::log("autoplay: " + error);
        }
        idleSince_ = frame;
    }
    // A player closes an advertisement once it lets them; the walkthrough waits meanwhile.
    eng::sdk::AdNetwork& ads = eng::sdk::AdNetwork::agent();
    if (ads.showing() != eng::sdk::AdNetwork::Showing::None) {
        // Moving the base along with the frame holds the script still. With base 100 and an advert
        // over frames 150 to 179, the base becomes 130, so frame 180 resumes at step 50, where
        // play stopped.
        player_.setBaseFrame(player_.baseFrame() + 1);
        idleSince_ = frame;
        // An interstitial can be closed when closeIn runs out; for any other advert the wait is on
        // rewardIn.
        const bool closable = ads.showing() == eng::sdk::AdNetwork::Showing::Interstitial ? ads.closeIn() <= 0.0f
                                                                                            : ads.rewardIn() <= 0.0f;
        if (auto at = ads.hotspot("ad_close"); closable && at) {
            if (!pointer.held()) {
                pointer.press(*at);
                pressedAd_ = true;
            } else {
                pointer.release(*at);
                pressedAd_ = false;
            }
        }
        return;
    }
    // So does a popup that waits for an answer: "Later" on the rating offer, "Retry" offline.
    static const std::pair<const char*, const char*> answers[] = {{"popup_rate", "popup_rate_btn0"},
                                                                  {"popup_internet", "popup_internet_btn0"}};
    for (const auto& [panel, answer] : answers) {
        const eng::Node* open = scene.findNode(panel);
        // While the finger from an advert is still down, popups are passed over so that the lift
        // further down happens first and does not land on an answer button.
        if (!open || !open->activeInHierarchy() || pressedAd_) continue;
        if (auto at = eng::ScriptPlayer::nodeCentre(scene, answer)) {
            player_.setBaseFrame(player_.baseFrame() + 1);
            idleSince_ = frame;
            // A tap takes two frames, a press and then a release, and the script is held for both.
            if (!pointer.held()) pointer.press(*at);
            else pointer.release(*at);
            return;
        }
    }
    if (pressedAd_) { // the advert closed on the press: lift the finger before playing on
        pointer.release(glm::vec2(0.0f));
        pressedAd_ = false;
        player_.setBaseFrame(player_.baseFrame() + 1);
        return;
    }
    if (playing_) {
        player_.apply(frame, scene, pointer, typed);
        if (frame >= player_.endFrame()) {
            playing_ = false;
            idleSince_ = frame;
        }
    }
    // Nothing new loaded a while after the last walkthrough ended: the demo is over.
    if (!playing_ && frame > idleSince_ + 240) {
        eng::log("autoplay: finished");
        done_ = true;
    }
}

bool startAtLevel(int level) {
    if (level < 1 || level > lastLevel()) return false;
    Variables::ReachedLevel(level);
    return true;
}

std::string checkGameState() {
    const auto* game = gc::GameCtr::instance.get();
    if (!game) return "no game controller";
    const int last = lastLevel();
    const int stored = Variables::ReachedLevel();
    if (stored < 1 || stored > last)
        return "stored level " + std::to_string(stored) + " is not one of the levels 1 to " + std::to_string(last);
    // One past the end is allowed for a player who has finished the last level: with 30 levels, 31
    // passes and 32 is reported.
    if (game->_index < 1 || game->_index > last + 1)
        return "current level " + std::to_string(game->_index) + " is outside 1 to " + std::to_string(last + 1);
    if (!game->LevelParent) return "no level parent";
    std::size_t live = 0;
    // A level already marked for destruction can still hang under the parent beside its successor,
    // so only the others count.
    for (const auto& c : game->LevelParent->children()) live += !c->pendingDestroy();
    if (live != 1) return std::to_string(live) + " levels are loaded";
    return {};
}

} // namespace snapfit
