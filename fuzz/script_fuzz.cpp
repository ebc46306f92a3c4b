// Feeds arbitrary bytes to the script reader, then plays what it accepted into a scene with
// no camera. Beyond the sanitizers it checks the reader's promises: a refusal is one line
// that starts with the file's name and carries no control character, and an accepted script
// ends by a bounded frame.
#include "fuzz/FuzzCheck.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/ScriptPlayer.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzcheck::quietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::ScriptPlayer player;
    std::string error;
    if (!player.loadText(text, "fuzz\x1b.jsonl", error)) {
        if (error.rfind("fuzz\\x1b.jsonl:", 0) != 0) broken();
        if (std::any_of(error.begin(), error.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; })) broken();
        if (!player.empty()) broken();
        return 0;
    }
    if (!error.empty() || player.endFrame() > eng::ScriptPlayer::maxFrame + 2) broken();
    eng::Scene scene;
    eng::PointerTracker tracker;
    std::string typed;
    const std::uint64_t last = std::min<std::uint64_t>(player.endFrame(), 64);
    for (std::uint64_t f = 0; f <= last; ++f) player.apply(f, scene, tracker, typed);
    return 0;
}
