/*
 * Turns random draws into short queues of timed input steps and plays each one when its frame
 * comes. When the queue is empty and events remain, feed() has plan() draw one event; the steps
 * now due then go to the pointer tracker, the typed text, the back key or the pause calls. Nodes
 * and pieces stay names until their step is played, so ScriptPlayer::locate finds them where they
 * are at that moment. The draws share one generator, so changing their order changes what a seed
 * plays.
 */
#include "engine/platform/Monkey.hpp"

#include "engine/audio/AudioBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/Lifecycle.hpp"
#include "engine/platform/ScriptPlayer.hpp"
#include "engine/render/Camera.hpp"

#include <algorithm>
#include <vector>

namespace eng {

Monkey::Monkey(std::uint64_t seed, std::uint64_t events) : rng_(seed), events_(events) {}

// Steps must be added in frame order: feed() looks only at the front of the queue, so an early
// step behind a later one would wait for it.
void Monkey::add(std::uint64_t frame, Op op, std::string at, glm::vec2 pixel, std::string text) {
    steps_.push_back(Step{frame, op, std::move(at), pixel, std::move(text)});
}

glm::vec2 Monkey::anyPixel() {
    // Now and then a little off the screen, as a finger sliding off its edge.
    const float w = static_cast<float>(std::max(Screen::width(), 1)), h = static_cast<float>(std::max(Screen::height(), 1));
    std::uniform_real_distribution<float> x(-0.05f * w, 1.05f * w), y(-0.05f * h, 1.05f * h);
    // Braces evaluate left to right, so x is always drawn before y and a seed keeps its points.
    return {x(rng_), y(rng_)};
}

std::string Monkey::anyNode(Scene& scene) {
    std::vector<const Node*> live;
    auto walk = [&](auto& self, const Node& n) -> void {
        if (!n.activeInHierarchy()) return;
        live.push_back(&n);
        for (const auto& c : n.children()) self(self, *c);
    };
    for (const auto& r : scene.roots()) walk(walk, *r);
    static const char* adControls[] = {"ad_close", "ad_body", "ad_banner"};
    // One pick in eight goes to an ad control even with live nodes; the empty case also keeps
    // below() from being asked for a number under 0.
    if (live.empty() || below(8) == 0) return std::string("node:") + adControls[below(3)];
    return "node:" + live[static_cast<std::size_t>(below(static_cast<int>(live.size())))]->name();
}

std::string Monkey::anyText() {
    static const char* samples[] = {"1", "12", "30", "0", "-1", "99999999999", "2147483648", "3.5", " 7 ", "abc",
                                    "\xF0\x9F\x98\x80", "\xC3\xA9", "\xFF\xFE", "\x1b[2J", "\n", "\t", "%s%n"};
    // One text in four is 1 to 40 random bytes, which may include zero bytes and broken UTF-8.
    if (below(4) == 0) {
        std::string s(static_cast<std::size_t>(1 + below(40)), ' ');
        for (char& c : s) c = static_cast<char>(below(256));
        return s;
    }
    return samples[below(static_cast<int>(std::size(samples)))];
}

void Monkey::plan(std::uint64_t f, Scene& scene) {
    ++planned_;
    const std::uint64_t at = f + static_cast<std::uint64_t>(below(6));
    const int pick = below(100);
    if (pick < 25) { // a tap somewhere
        const glm::vec2 p = anyPixel();
        add(at, Op::Press, {}, p);
        add(at + 1 + static_cast<std::uint64_t>(below(6)), Op::Release, {}, p);
    } else if (pick < 40) { // a drag from anywhere to anywhere
        const glm::vec2 from = anyPixel(), to = anyPixel();
        add(at, Op::Press, {}, from);
        const int moves = 1 + below(8);
        // With 4 moves the points lie at 1/4, 2/4, 3/4 and 4/4 of the way, so the last move
        // reaches `to` one frame before the release there.
        for (int i = 1; i <= moves; ++i)
            add(at + static_cast<std::uint64_t>(i), Op::Move, {}, from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
        add(at + static_cast<std::uint64_t>(moves + 1), Op::Release, {}, to);
    } else if (pick < 60) { // a tap on some live node (buttons, pieces, panels, ad controls)
        const std::string node = anyNode(scene);
        add(at, Op::Press, node);
        add(at + 1, Op::Release, node);
    } else if (pick < 78) { // a piece taken to its spot, or near it
        const std::string k = std::to_string(below(5));
        add(at, Op::Press, "piece:" + k);
        // One drag in four passes over the target first; the release goes to the drop point either
        // way.
        add(at + 4, Op::Move, below(4) == 0 ? "target:" + k : "drop:" + k);
        add(at + 8, Op::Release, "drop:" + k);
    } else if (pick < 84) { // next, when it shows
        add(at, Op::Press, "node:btn_next");
        add(at + 1, Op::Release, "node:btn_next");
    } else if (pick < 90) {
        add(at, Op::Text, {}, {}, anyText());
    } else if (pick < 93) {
        add(at, Op::Back);
    } else if (pick < 97) { // focus lost in the middle of a drag
        const glm::vec2 p = anyPixel();
        add(at, Op::Press, {}, p);
        add(at + 2, Op::Move, {}, anyPixel());
        add(at + 3, Op::Cancel);
    } else { // to the background and back
        add(at, Op::Background);
        // The longest event: up to 5 frames of delay and up to 30 away make 35, within the 48 per
        // event that mostFrames() allows.
        add(at + 1 + static_cast<std::uint64_t>(below(30)), Op::Foreground);
    }
}

void Monkey::feed(std::uint64_t frame, Scene& scene, PointerTracker& tracker, std::string& typed) {
    // A new event waits until the last one's steps are gone, so two never overlap; one drawn with
    // no delay starts in this same frame.
    if (steps_.empty() && planned_ < events_) plan(frame, scene);
    while (!steps_.empty() && steps_.front().frame <= frame) {
        Step s = std::move(steps_.front());
        steps_.pop_front();
        glm::vec2 p = s.pixel;
        if (!s.at.empty()) {
            // A target that is not there now (no such piece, a hidden button) is a tap in place.
            p = ScriptPlayer::locate(scene, s.at).value_or(last_);
        }
        switch (s.op) {
        case Op::Press:
            tracker.move(p);
            tracker.press(p);
            last_ = p;
            break;
        case Op::Move:
            tracker.move(p);
            last_ = p;
            break;
        case Op::Release: tracker.release(p); break;
        case Op::Cancel: tracker.cancel(); break;
        case Op::Text: typed += s.text; break;
        case Op::Back: Input::pressBack(); break;
        case Op::Background:
            tracker.cancel();
            // The flag pairs each pauseAll with one resumeAll.
            if (!background_) AudioBackend::current().pauseAll();
            background_ = true;
            Lifecycle::setPaused(true);
            break;
        case Op::Foreground:
            if (background_) AudioBackend::current().resumeAll();
            background_ = false;
            Lifecycle::setPaused(false);
            break;
        }
    }
}

} // namespace eng
