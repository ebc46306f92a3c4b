/*
 * Gives the template loader something to fill: components whose members cover many value types,
 * plus a record type for nested objects. registerProbes ties names used in template text to these
 * members and methods. When a copy starts, Probe::onCreate stores what it finds in the AtCreate
 * fields and adds its node's name to Journal, so a test can later compare the moment of creation
 * with the final state. Journal is one object for the whole process and has to be reset before a
 * test counts on it.
 */
#pragma once
// Test components with a field of every kind the template loader reads; shared by the
// engine tests and the template fuzzer.
#include "engine/assets/Template.hpp"
#include "engine/input/Collider.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace probe {

using namespace eng;

struct Item {
    Ref<Node> obj;
    Ref<BoxCollider2D> box;
    bool selected = false;
    glm::vec2 slot{0, 0};
    // Pointers to const sprites, so several entries and Probe::sprite can share one loaded object.
    std::vector<std::shared_ptr<const Sprite>> img;
};

enum class Mode : std::uint8_t { Rest, Drag, Done };

// What the components saw in onCreate, so tests can tell fill order from creation order.
struct Journal {
    int creates = 0;
    std::vector<std::string> order; // node names, in onCreate order
    // The function-local static is built on the first call and lives until the process ends, so
    // its counts carry over between tests unless reset() runs.
    static Journal& get() {
        static Journal j;
        return j;
    }
    void reset() { *this = Journal{}; }
};

// The pure virtual hook() keeps this class abstract. Templates therefore cannot create it, but a
// Ref<ProbeBase> can still point at a derived Probe, and its fields and method are reached through
// Probe.
class ProbeBase : public Component {
public:
    int count = 0;
    std::vector<Item> items;
    int baseClicks = 0;
    void _OnClickBase() { ++baseClicks; }
    virtual void hook() = 0;
};

class Probe : public ProbeBase {
public:
    int i = 0;
    std::uint8_t small = 0;
    float f = 0;
    double d = 0;
    bool b = false;
    std::string s;
    glm::vec2 v2{0, 0};
    glm::vec3 v3{0, 0, 0};
    Color color;
    Mode mode = Mode::Rest;
    Ref<Node> target;
    Ref<Probe> other;
    Ref<ProbeBase> anyProbe;
    Ref<BoxCollider2D> box;
    std::shared_ptr<const Sprite> sprite;
    std::shared_ptr<const AudioClip> clip;
    std::shared_ptr<const Font> font;
    Ease ease;
    Event click;
    TemplateRef effect;
    std::vector<int> ints;
    std::vector<Ref<Node>> nodes;
    std::vector<std::vector<float>> grid;

    int clicks = 0;
    // Starts at -1 while i starts at 0, so a probe whose onCreate has not run differs from one
    // created with the default i.
    int iAtCreate = -1;
    std::string otherAtCreate; // name of the other probe's node, seen from onCreate
    std::size_t itemsAtCreate = 0;

    void _OnClickBtnNext() { ++clicks; }
    void hook() override {}
    std::string_view typeName() const override { return "Probe"; }

protected:
    void onCreate() override {
        Journal::get().creates++;
        Journal::get().order.push_back(node().name());
        iAtCreate = i;
        // An empty reference gives an empty name, so a probe without a partner can start too.
        otherAtCreate = other ? other->node().name() : "";
        itemsAtCreate = items.size();
    }
};

// Needs BoxCollider2D registered first (registerEngineComponents, or the fuzzer's own line).
inline void registerProbes(ComponentRegistry& reg) {
    // Item comes before ProbeBase, whose items field holds it, and ProbeBase before Probe, because
    // base<ProbeBase>() throws when that base is not registered yet.
    reg.record<Item>("Item")
        .field("obj", &Item::obj)
        .field("box", &Item::box)
        .field("selected", &Item::selected)
        .field("slot", &Item::slot)
        .field("img", &Item::img);
    reg.type<ProbeBase>("ProbeBase")
        .field("count", &ProbeBase::count)
        .field("items", &ProbeBase::items)
        .method("_OnClickBase", &ProbeBase::_OnClickBase);
    reg.type<Probe>("Probe")
        .base<ProbeBase>()
        .field("i", &Probe::i)
        .field("small", &Probe::small)
        .field("f", &Probe::f)
        .field("d", &Probe::d)
        .field("b", &Probe::b)
        .field("s", &Probe::s)
        .field("v2", &Probe::v2)
        .field("v3", &Probe::v3)
        .field("color", &Probe::color)
        .field("mode", &Probe::mode)
        .field("target", &Probe::target)
        .field("other", &Probe::other)
        .field("anyProbe", &Probe::anyProbe)
        .field("box", &Probe::box)
        .field("sprite", &Probe::sprite)
        .field("clip", &Probe::clip)
        .field("font", &Probe::font)
        .field("ease", &Probe::ease)
        .field("click", &Probe::click)
        .field("effect", &Probe::effect)
        .field("ints", &Probe::ints)
        .field("nodes", &Probe::nodes)
        .field("grid", &Probe::grid)
        .method("_OnClickBtnNext", &Probe::_OnClickBtnNext);
}

} // namespace probe
