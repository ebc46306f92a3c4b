#pragma once
// The levels that exist: the templates resources/level/lv1.json, lv2.json, ... in the
// assets folder, consecutive from 1. Everything that needs the number of levels asks here
// (the play screen's last level, --level, the developer panel), so adding a level is adding
// its template.
namespace snapfit {

// The last level whose template exists with all before it; 0 when lv1.json is missing.
// Looks at the folder each time: a template added while the game runs counts at once.
int lastLevel();

// The level a run starts on, from the stored ReachedLevel: the one place it is read and checked
// at start. A first run stores `fresh` and starts there; a store from a build with more levels
// starts on this build's last level and says so in the log (the store keeps its value until
// the player moves on).
int startLevelFromStore(int fresh);

} // namespace snapfit
