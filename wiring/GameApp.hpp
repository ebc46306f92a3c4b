#pragma once
// How the app starts the game: component registration, the one scene, scripted targets
// and the autoplay demo.
#include "engine/core/Scene.hpp"
#include "engine/platform/ScriptPlayer.hpp"

#include <cstdint>

#include <string>

namespace snapfit {

// Registers engine and game components once.
void registerAllComponents();
// Builds the game's scene from assets/scene.json; false (and a log line) when it cannot be loaded.
bool buildGameScene(eng::Scene& scene, std::string* why = nullptr);
// Makes piece:K, target:K and drop:K in scripts name the live level's pieces, targets and
// drop points (DragBase::DropPoint).
void installScriptTargets();
// Plays every level from assets/walkthroughs/lv<n>.jsonl as each one loads: the demo,
// and the end-to-end test in one. done() once no walkthrough is left to play.
class Autoplay {
public:
    void feed(std::uint64_t frame, eng::Scene& scene, eng::PointerTracker& pointer, std::string& typed);
    bool done() const { return done_; }

private:
    eng::ScriptPlayer player_;
    eng::ObjectId level_{};
    std::uint64_t idleSince_ = 0;
    bool playing_ = false;
    bool pressedAd_ = false;
    bool done_ = false;
};

// Stores `level` as the reached level before the scene starts (--level N); false, storing
// nothing, when it is not one of the levels that exist (1 to lastLevel()).
bool startAtLevel(int level);

// What must hold whatever a player did: one level live under the controller, the stored
// reached level one of the levels and the current one at most a level past the last. Empty
// when it holds, else what does not.
std::string checkGameState();

} // namespace snapfit
