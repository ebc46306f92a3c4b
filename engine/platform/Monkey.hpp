#pragma once
// A harsh tester in a box: random touches, drags, taps on any live node, drags of the level's
// own pieces onto their spots (so runs travel across levels), typed text, the back key,
// focus loss and trips to the background, all through the same input path real touches take.
// One seed gives one run, event for event.
#include "engine/input/Input.hpp"

#include <cstdint>
#include <deque>
#include <random>
#include <string>

namespace eng {

class Scene;

class Monkey {
public:
    Monkey(std::uint64_t seed, std::uint64_t events);

    // Feeds this frame's part of the current event and plans the next one when it is over.
    void feed(std::uint64_t frame, Scene& scene, PointerTracker& tracker, std::string& typed);
    // Every event has been played out (and a background trip has come back).
    bool done() const { return planned_ >= events_ && steps_.empty(); }
    std::uint64_t eventsPlayed() const { return planned_; }
    // Frames a run of `events` can take at most: a bound for the frame loop.
    static std::uint64_t mostFrames(std::uint64_t events) { return events * 48 + 120; }

private:
    enum class Op { Press, Move, Release, Cancel, Text, Back, Background, Foreground };
    struct Step {
        std::uint64_t frame = 0;
        Op op = Op::Move;
        std::string at;          // "node:NAME", "piece:K", "drop:K"; empty: `pixel`
        glm::vec2 pixel{0, 0};   // screen pixels, origin lower left
        std::string text;
    };

    void plan(std::uint64_t frame, Scene& scene);
    void add(std::uint64_t frame, Op op, std::string at = {}, glm::vec2 pixel = {0, 0}, std::string text = {});
    glm::vec2 anyPixel();
    std::string anyNode(Scene& scene);
    std::string anyText();
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    std::mt19937_64 rng_;
    std::uint64_t events_;
    std::uint64_t planned_ = 0;
    std::deque<Step> steps_;
    glm::vec2 last_{0, 0};
    bool background_ = false;
};

} // namespace eng
