#pragma once
// How the app starts the game: component registration, the one scene, scripted targets
// and the autoplay demo.
#include "engine/core/Scene.hpp"

#include <string>

namespace snapfit {

// Registers engine and game components once.
void registerAllComponents();
// Builds the game's scene from assets/scene.json; false (and a log line) when it cannot be loaded.
bool buildGameScene(eng::Scene& scene);
// Makes piece:K and target:K in scripts name the live level's pieces and targets.
void installScriptTargets();
// Stores `level` as the reached level before the scene starts (--level N); false when out of 1..30.
bool startAtLevel(int level);

} // namespace snapfit
