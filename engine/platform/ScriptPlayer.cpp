/*
 * Parses a script into a list of events sorted by frame, then plays those of the current frame
 * into the pointer tracker, the typed text or the back key. Loading checks the form of each line
 * and keeps nothing of a script with a bad one. Positions are kept as written and become screen
 * pixels only in apply(), through resolve(), so a moving piece or node is touched where it is at
 * that frame. The static locate() and nodeCentre() use the same lookup without a loaded script.
 * Positions by piece, target or drop also need the resolver the game installs, which all players
 * share.
 */
#include "engine/platform/ScriptPlayer.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/sdk/AdNetwork.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace eng {
namespace {
// A static inside a function is built on first use, so the resolver can be installed at any point
// of startup. Until then it is empty and resolve() finds no piece, target or drop.
ScriptPlayer::TargetResolver& targetResolver() {
    static ScriptPlayer::TargetResolver r;
    return r;
}

// Leaves `out` as it was when the value is not exactly two numbers.
bool readVec2(const nlohmann::json& v, glm::vec2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}
} // namespace

void ScriptPlayer::setTargetResolver(TargetResolver r) { targetResolver() = std::move(r); }

// A file that cannot be opened leaves the events loaded before in place; once it is open,
// loadText() replaces them.
bool ScriptPlayer::loadFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = Log::escape(path) + ": cannot open the script";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return loadText(ss.str(), path, error);
}

// All or nothing: the old events go first, and a bad line drops those read so far. The name is
// kept because apply() puts it in its own messages.
bool ScriptPlayer::loadText(std::string_view text, const std::string& name, std::string& error) {
    events_.clear();
    name_ = name;
    int lineNo = 0;
    std::size_t start = 0;
    auto bad = [&](const std::string& why) {
        error = Log::escape(name) + ":" + std::to_string(lineNo) + ": " + why;
        events_.clear();
        return false;
    };
    while (start <= text.size()) {
        // On the last line find() gives npos, which min() turns into the text's size; that value
        // of `end` is what stops the loop. For "a\nb" the lines end at 1 and 3, and 3 is the size.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) {
            if (end == text.size()) break;
            continue;
        }
        // With exceptions turned off, bad JSON comes back as a discarded value, so it gets the
        // same line-numbered message as other errors.
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return bad("not a JSON object");
        if (j.contains("expect")) { // for the walkthrough check, which reads the file itself
            if (j.size() != 1 || !j["expect"].is_object()) return bad("an \"expect\" line holds only an object");
            if (end == text.size()) break;
            continue;
        }
        // A negative number, a fraction or text is not an unsigned number, so the type check must
        // come before the value is read.
        if (!j.contains("frame") || !j["frame"].is_number_unsigned() || j["frame"].get<std::uint64_t>() > maxFrame)
            return bad("\"frame\" must be a whole number from 0 to " + std::to_string(maxFrame));
        // Refusing unknown keys makes a misspelt "offset" an error instead of a touch in the wrong
        // place.
        for (const auto& item : j.items()) {
            static const char* known[] = {"frame", "pointer", "at", "x", "y", "world", "offset", "click", "text", "key", "comment"};
            const std::string& key = item.key();
            if (std::none_of(std::begin(known), std::end(known), [&key](const char* k) { return key == k; }))
                return bad("unknown key \"" + Log::escape(key) + "\"");
        }
        Event e;
        e.frame = j["frame"].get<std::uint64_t>();
        e.line = lineNo;
        if (j.contains("at")) {
            if (!j["at"].is_string()) return bad("\"at\" must be a string");
            e.at = j["at"].get<std::string>();
            const bool known = e.at.rfind("piece:", 0) == 0 || e.at.rfind("target:", 0) == 0 ||
                               e.at.rfind("drop:", 0) == 0 || e.at.rfind("node:", 0) == 0;
            if (!known) return bad("\"at\" must be piece:K, target:K, drop:K or node:NAME");
            e.hasPosition = true;
        }
        if (j.contains("world")) {
            glm::vec2 w;
            if (!readVec2(j["world"], w)) return bad("\"world\" must be [x, y]");
            e.world = w;
            e.hasPosition = true;
        }
        if (j.contains("x") || j.contains("y")) {
            if (!j.contains("x") || !j.contains("y") || !j["x"].is_number() || !j["y"].is_number())
                return bad("\"x\" and \"y\" must both be numbers");
            e.windowPixel = glm::vec2(j["x"].get<float>(), j["y"].get<float>());
            e.hasPosition = true;
        }
        if (j.contains("offset") && !readVec2(j["offset"], e.offset)) return bad("\"offset\" must be [dx, dy]");
        // The first of "pointer", "click", "text" and "key" found in this order decides the event;
        // the line makes no other.
        if (j.contains("pointer")) {
            const auto& p = j["pointer"];
            if (!p.is_string()) return bad("\"pointer\" must be down, move or up");
            const std::string s = p.get<std::string>();
            if (s == "down") e.kind = Event::Kind::Down;
            else if (s == "move") e.kind = Event::Kind::Move;
            else if (s == "up") e.kind = Event::Kind::Up;
            else return bad("\"pointer\" must be down, move or up");
            // Only an "up" may leave its position out: it is then released where the pointer last
            // was.
            if ((e.kind == Event::Kind::Down || e.kind == Event::Kind::Move) && !e.hasPosition)
                return bad("a pointer " + s + " needs a position");
            events_.push_back(e);
        } else if (j.contains("click")) {
            if (!j["click"].is_string() || j["click"].get<std::string>().empty()) return bad("\"click\" must name a node");
            e.at = "node:" + j["click"].get<std::string>();
            e.hasPosition = true;
            // One line becomes two events: a click at frame 90 is pressed at 90 and released at
            // 91, both looked up by the same node name.
            e.kind = Event::Kind::ClickPress;
            events_.push_back(e);
            e.kind = Event::Kind::ClickRelease;
            ++e.frame;
            events_.push_back(e);
        } else if (j.contains("text")) {
            if (!j["text"].is_string()) return bad("\"text\" must be a string");
            e.kind = Event::Kind::Text;
            e.text = j["text"].get<std::string>();
            events_.push_back(e);
        } else if (j.contains("key")) {
            // A value that is not a string also compares unequal, so it is refused here too.
            if (j["key"] != "back") return bad("\"key\" must be \"back\"");
            e.kind = Event::Kind::Back;
            events_.push_back(e);
        } else {
            return bad("an event needs \"pointer\", \"click\", \"text\" or \"key\"");
        }
        if (end == text.size()) break;
    }
    // Click releases can lie later than the line that follows them, so the list needs sorting. The
    // stable sort keeps events of one frame in file order, and endFrame() relies on the last one
    // being the latest.
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return true;
}

// With base 500 and a last click at 90, its release is at 91 and the end is 500 + 91 + 1 = 592.
std::uint64_t ScriptPlayer::endFrame() const { return events_.empty() ? base_ : base_ + events_.back().frame + 1; }

std::optional<glm::vec2> ScriptPlayer::nodeCentre(Scene& scene, std::string_view name) {
    // Prefer a live node of that name; a hidden one cannot be touched.
    Node* found = nullptr;
    // Depth first, parents before children: the first live match wins when several nodes share a
    // name.
    auto walk = [&](auto& self, Node& n) -> bool {
        if (n.name() == name && n.activeInHierarchy()) {
            found = &n;
            return true;
        }
        for (const auto& c : n.children())
            if (self(self, *c)) return true;
        return false;
    };
    for (const auto& r : scene.roots())
        if (walk(walk, *r)) break;
    // The test advertisements draw their controls without nodes (ad_close, ad_body, ad_banner).
    if (!found) return sdk::AdNetwork::agent().hotspot(name);
    // An interface node's centre is used as screen pixels directly; any other node needs the main
    // camera.
    if (const auto* rt = found->getComponent<RectTransform>()) return glm::vec2(rt->worldCenter());
    const Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    return cam->worldToScreen(found->transform().position());
}

std::optional<glm::vec2> ScriptPlayer::locate(Scene& scene, std::string_view at, glm::vec2 offset) {
    Event e;
    e.at = std::string(at);
    e.offset = offset;
    return resolve(e, scene);
}

std::optional<glm::vec2> ScriptPlayer::resolve(const Event& e, Scene& scene) {
    const Camera* cam = Camera::main();
    // Window pixels win over "world", and "world" over "at"; an offset does not apply to them. The
    // y axis is flipped: on a screen 720 high, y 100 from the top is 620 from the bottom.
    if (e.windowPixel) return glm::vec2(e.windowPixel->x, static_cast<float>(Screen::height()) - e.windowPixel->y);
    if (e.world) {
        if (!cam) return std::nullopt;
        return cam->worldToScreen(glm::vec3(*e.world + e.offset, 0.0f));
    }
    if (e.at.rfind("node:", 0) == 0) {
        auto px = nodeCentre(scene, std::string_view(e.at).substr(5));
        if (!px) return std::nullopt;
        // The offset is in world units and the centre in pixels: at 0.01 units per pixel, an
        // offset of 1 moves the touch 100 pixels.
        if (cam && (e.offset.x != 0.0f || e.offset.y != 0.0f)) *px += e.offset / cam->unitsPerPixel();
        return px;
    }
    const std::string_view at(e.at);
    const std::size_t colon = at.find(':');
    // Without a colon, npos + 1 wraps to 0, so `num` is the whole text and a word such as "piece"
    // fails the number check below.
    const std::string_view kind = at.substr(0, colon), num = at.substr(colon + 1);
    int k = -1;
    const auto [ptr, ec] = std::from_chars(num.data(), num.data() + num.size(), k);
    // The number must use up all the text: "piece:1x", "piece:" and "piece:-1" find nothing.
    if (ec != std::errc() || ptr != num.data() + num.size() || k < 0 || !targetResolver() || !cam) return std::nullopt;
    auto w = targetResolver()(kind, k);
    if (!w) return std::nullopt;
    return cam->worldToScreen(glm::vec3(*w + e.offset, 0.0f));
}

// Call it once for each frame in turn: only events of exactly this frame are played, so a skipped
// frame loses its events and a repeated one plays them again.
void ScriptPlayer::apply(std::uint64_t frame, Scene& scene, PointerTracker& tracker, std::string& typed) {
    // Also keeps the unsigned subtraction below from wrapping.
    if (frame < base_) return;
    const std::uint64_t rel = frame - base_;
    for (const Event& e : events_) {
        if (e.frame != rel) continue;
        if (e.kind == Event::Kind::Text) {
            typed += e.text;
            continue;
        }
        if (e.kind == Event::Kind::Back) {
            Input::pressBack();
            continue;
        }
        glm::vec2 px = last_;
        if (e.hasPosition) {
            auto r = resolve(e, scene);
            // A click's release always happens: a press that closed what it pressed (an
            // advertisement's X) must not leave the pointer held, swallowing later presses.
            if (!r && e.kind == Event::Kind::ClickRelease) r = last_;
            if (!r) {
                log(Log::escape(name_) + ":" + std::to_string(e.line) + ": cannot find " + Log::escape(e.at.empty() ? "the position" : e.at) +
                    " now; event skipped");
                continue;
            }
            px = *r;
        }
        // Reached only with a usable position, so a skipped event leaves the last one unchanged
        // for a later "up".
        last_ = px;
        switch (e.kind) {
        case Event::Kind::Down:
        case Event::Kind::ClickPress:
            tracker.move(px);
            tracker.press(px);
            break;
        case Event::Kind::Move: tracker.move(px); break;
        case Event::Kind::Up:
        case Event::Kind::ClickRelease: tracker.release(px); break;
        case Event::Kind::Text:
        case Event::Kind::Back: break;
        }
    }
}

} // namespace eng
