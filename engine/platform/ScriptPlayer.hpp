#pragma once
// Scripted input: JSON Lines, one event per line, by frame number, fed through the
// same pointer path as real touches.
//   {"frame": 30, "pointer": "down", "at": "piece:0"}
//   {"frame": 38, "pointer": "move", "at": "drop:0", "offset": [0, -1]}
//   {"frame": 46, "pointer": "move", "at": "drop:0"}
//   {"frame": 48, "pointer": "up"}               piece 0 lands on its spot
//   {"frame": 90, "click": "btn_next"}          press at 90, release at 91, on that node
//   {"frame": 95, "text": "12"}                 typed into the focused field
//   {"frame": 99, "key": "back"}                the Back key (a phone's Back, Escape on desktop)
//   {"expect": {"placements": 0}}               not played: read by the walkthrough check
// Frames count from the start of the run (--script) or of the level (autoplay), 0 to
// ScriptPlayer::maxFrame (1,000,000); a later one is refused with the line that names it.
// Positions: "x"/"y" window pixels (origin top left, as a window reports them),
// "world": [x, y], or "at" resolved by the game at the event's frame:
//   piece:K   the centre of piece K's object, where it is now;
//   target:K  the centre of piece K's target;
//   drop:K    the touch point that, released while holding piece K, puts it on its spot: the
//             level works it out from its own grab and follow offsets (from the hold as it is
//             when K is held, else as a touch on the piece's centre would hold it);
//   node:NAME a node, or a control of an open test advertisement: ad_close, ad_body, ad_banner.
// "offset": [dx, dy] adds world units to an "at" position. "comment" is ignored anywhere.
// An "expect" line tells tests/game/walkthrough_check.cmake what a win shows when it is not one
// "Dung VI TRI" line per piece: "placements" is the number of those lines; "win", when given, is
// the level's own win line instead of the standard one.
#include "engine/input/Input.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Scene;

class ScriptPlayer {
public:
    // Latest frame an event may name: over four hours at 60 frames a second, and far from
    // any wrap of the frame counters.
    static constexpr std::uint64_t maxFrame = 1'000'000;

    // World position of "piece:K" / "target:K" / "drop:K" (kind "piece", "target", "drop");
    // the game installs it.
    using TargetResolver = std::function<std::optional<glm::vec2>(std::string_view kind, int index)>;
    static void setTargetResolver(TargetResolver resolver);

    // Parses the whole script; false and a message naming the file and line on any bad line.
    bool loadFile(const std::string& path, std::string& error);
    bool loadText(std::string_view text, const std::string& name, std::string& error);

    // Frames in the script count from this frame (0 for --script; a level's start for autoplay).
    void setBaseFrame(std::uint64_t f) { base_ = f; }
    std::uint64_t baseFrame() const { return base_; }

    // Feeds the events of `frame` into the tracker and the typed text; unresolvable
    // positions log one line and skip the event.
    void apply(std::uint64_t frame, Scene& scene, PointerTracker& tracker, std::string& typed);
    // The frame after the last event (releases of clicks included), absolute.
    std::uint64_t endFrame() const;
    bool empty() const { return events_.empty(); }

    // Screen pixel (origin lower left) of a named node's centre, world or interface.
    static std::optional<glm::vec2> nodeCentre(Scene& scene, std::string_view name);
    // Screen pixel (origin lower left) of a script position ("piece:0", "node:btn_next") plus
    // `offset` world units: where a script would touch, for drivers outside the game (the
    // browser tests touch the page there).
    static std::optional<glm::vec2> locate(Scene& scene, std::string_view at, glm::vec2 offset = {0, 0});

private:
    struct Event {
        std::uint64_t frame = 0;
        enum class Kind { Down, Move, Up, ClickPress, ClickRelease, Text, Back } kind = Kind::Move;
        bool hasPosition = false;
        std::string at;              // "piece:0", "node:btn_next", ...
        std::optional<glm::vec2> world;
        std::optional<glm::vec2> windowPixel; // top-left origin
        glm::vec2 offset{0, 0};
        std::string text;
        int line = 0;
    };
    static std::optional<glm::vec2> resolve(const Event& e, Scene& scene);

    std::vector<Event> events_;
    std::string name_;
    std::uint64_t base_ = 0;
    glm::vec2 last_{0, 0};
};

} // namespace eng
