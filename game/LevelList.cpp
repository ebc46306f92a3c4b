/*
 * Finds the last playable level by probing the assets folder for numbered templates, and clamps
 * the stored starting level to it. The clamp changes just the returned value; this code writes the
 * store only on a first run.
 */
#include "game/LevelList.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/core/Log.hpp"
#include "game/Variables.hpp"

#include <filesystem>
#include <string>
#include <system_error>

namespace snapfit {

namespace {
// Far more than the game will ever have; stops the scan on a folder of generated files.
constexpr int mostLevels = 999;
} // namespace

int lastLevel() {
    const std::filesystem::path folder = std::filesystem::path(eng::Assets::root()) / "resources" / "level";
    int n = 0;
    // With lv1, lv2 and lv4 present the count stops at 2. Passing ec makes a failed lookup read as
    // false rather than throw, so it ends the count too.
    std::error_code ec;
    while (n < mostLevels && std::filesystem::is_regular_file(folder / ("lv" + std::to_string(n + 1) + ".json"), ec)) ++n;
    return n;
}

int startLevelFromStore(int fresh) {
    if (!Variables::HasKey("ReachedLevel")) {
        Variables::ReachedLevel(fresh);
        return fresh;
    }
    const int stored = Variables::ReachedLevel();
    const int last = lastLevel();
    if (stored < 1) {
        eng::log("stored level " + std::to_string(stored) + " is below the first level; starting on level 1");
        return 1;
    }
    // With no templates, last is 0 and the stored level is returned unclamped.
    if (last >= 1 && stored > last) {
        eng::log("stored level " + std::to_string(stored) + " is beyond the last level " + std::to_string(last) +
                 "; starting on level " + std::to_string(last));
        return last;
    }
    return stored;
}

} // namespace snapfit
