/*
 * Animates transform values of a node or the alpha of a component. The tween:: functions fill a
 * TweenState, take the current value as its start and hand it to the scene's TweenSystem, which
 * owns it. Callers get a Tween with a weak reference, so its methods have no effect once the state
 * is gone. TweenSystem::run() advances the elapsed time, writes the eased value and finally the
 * exact target, then calls onComplete. Ended tweens are only flagged inactive until run() erases
 * them after its loop.
 */
#include "engine/tween/Tween.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Fadeable.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace eng {
namespace detail {

// One layout serves all properties: rotations are Euler degrees per axis, and alpha uses only x.
// `node` stays empty for Alpha.
struct TweenState {
    enum class Property { WorldPosition, LocalPosition, Rotation, Scale, Alpha };

    Property property = Property::WorldPosition;
    Ref<Node> node;
    Ref<Component> component; // Alpha only
    RotateMode mode = RotateMode::Fast;
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
    glm::vec3 delta{0.0f}; // end - start, as the rotate mode turns it
    float duration = 0.0f;
    float elapsed = 0.0f;
    Ease ease;
    std::function<void()> onComplete;
    // run() skips a tween in the frame it was made, so it isn't charged for time before it
    // existed.
    std::uint64_t bornFrame = 0;
    bool active = true;
};

} // namespace detail

namespace {

using State = detail::TweenState;
using Property = State::Property;

// From 350 to 10 the raw difference is -340: Fast keeps it, Shortest turns it into 20. From 0 to
// 720, Fast gives 0 and FastBeyond360 gives 720.
float turn(float from, float to, RotateMode mode) {
    const float raw = to - from;
    switch (mode) {
    case RotateMode::FastBeyond360: return raw;
    case RotateMode::Fast: return std::fmod(raw, 360.0f);
    case RotateMode::Shortest: {
        float d = std::fmod(raw, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        // -180 becomes 180 while 180 stays, so the result lies above -180 and up to 180.
        if (d <= -180.0f) d += 360.0f;
        return d;
    }
    }
    return raw;
}

// Must run again whenever start or end changes, as start() and from() do.
void computeDelta(State& s) {
    if (s.property != Property::Rotation) {
        s.delta = s.end - s.start;
        return;
    }
    for (int i = 0; i < 3; ++i) s.delta[i] = turn(s.start[i], s.end[i], s.mode);
}

Fadeable* fadeableOf(const State& s) { return dynamic_cast<Fadeable*>(s.component.get()); }

// The node whose removal ends the tween, or null when it is gone or going.
Node* liveNode(const State& s) {
    // An alpha tween reaches its node through the component, so it also ends when the component is
    // gone.
    Node* n = s.property == Property::Alpha ? (s.component ? &s.component->node() : nullptr) : s.node.get();
    if (!n || n->pendingDestroy()) return nullptr;
    return n;
}

void apply(State& s, Node& n, const glm::vec3& v) {
    Transform& t = n.transform();
    switch (s.property) {
    case Property::WorldPosition: t.setPosition(v); break;
    case Property::LocalPosition: t.setLocalPosition(v); break;
    case Property::Rotation: t.setEulerAngles(v); break;
    case Property::Scale: t.setLocalScale(v); break;
    // Eases such as OutBack overshoot, so an alpha of 1.08 is cut to 1. The other properties keep
    // the overshoot.
    case Property::Alpha:
        if (Fadeable* f = fadeableOf(s)) f->setAlpha(std::clamp(v.x, 0.0f, 1.0f));
        break;
    }
}

glm::vec3 currentValue(const State& s, const Node& n) {
    const Transform& t = n.transform();
    switch (s.property) {
    case Property::WorldPosition: return t.position();
    case Property::LocalPosition: return t.localPosition();
    case Property::Rotation: return t.eulerAngles();
    case Property::Scale: return t.localScale();
    case Property::Alpha: {
        const Fadeable* f = fadeableOf(s);
        return glm::vec3(f ? f->alpha() : 0.0f);
    }
    }
    return glm::vec3(0.0f);
}

// The property and its node or component must be set beforehand, because currentValue() reads
// them.
Tween start(Node& node, std::shared_ptr<State> s, const glm::vec3& target, float duration, Ease ease) {
    s->end = target;
    // A NaN, infinite or negative duration becomes 0. run() then never divides by it and sets the
    // target on its first step.
    s->duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
    s->ease = std::move(ease);
    s->bornFrame = Time::frameCount();
    s->start = currentValue(*s, node);
    computeDelta(*s);
    return node.scene().system<TweenSystem>().add(std::move(s));
}

Tween startOnNode(Node& node, Property p, const glm::vec3& target, float duration, Ease ease,
                  RotateMode mode = RotateMode::Fast) {
    auto s = std::make_shared<State>();
    s->property = p;
    s->node = Ref<Node>(&node);
    s->mode = mode;
    return start(node, std::move(s), target, duration, std::move(ease));
}

} // namespace

// The target stays and the delta is worked out anew. A finished tween can still be locked until it
// is erased, hence the check of `active`.
Tween Tween::from(const glm::vec3& value) {
    auto s = state_.lock();
    if (!s || !s->active) return *this;
    s->start = value;
    s->elapsed = 0.0f;
    computeDelta(*s);
    if (Node* n = liveNode(*s)) apply(*s, *n, value);
    return *this;
}

Tween Tween::from(float value) { return from(glm::vec3(value)); }

// Works mid-run too: the value jumps to where the new ease is at the same elapsed time.
Tween Tween::setEase(Ease ease) {
    if (auto s = state_.lock()) s->ease = std::move(ease);
    return *this;
}

// There is one callback; a later call replaces it.
Tween Tween::onComplete(std::function<void()> fn) {
    if (auto s = state_.lock()) s->onComplete = std::move(fn);
    return *this;
}

// The state stays in the list until run() erases it, so a callback can kill any tween without
// shifting the indices in use. Clearing onComplete releases what it captured.
void Tween::kill() {
    if (auto s = state_.lock()) {
        s->active = false;
        s->onComplete = nullptr;
    }
}

bool Tween::isActive() const {
    auto s = state_.lock();
    return s && s->active;
}

Tween TweenSystem::add(std::shared_ptr<detail::TweenState> state) {
    Tween handle{std::weak_ptr<detail::TweenState>(state)};
    tweens_.push_back(std::move(state));
    return handle;
}

std::size_t TweenSystem::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return s->active; }));
}

void TweenSystem::run(Scene&) {
    const float dt = Time::delta();
    const std::uint64_t frame = Time::frameCount();
    // Callbacks may add tweens (they wait for the next frame) or kill any; index, never iterate.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, not a reference: a callback may add a tween, and the vector may then move its
        // elements.
        std::shared_ptr<State> s = tweens_[i];
        if (!s->active || s->bornFrame == frame) continue;
        Node* n = liveNode(*s);
        if (!n) {
            s->active = false;
            s->onComplete = nullptr;
            continue;
        }
        s->elapsed += dt;
        if (s->elapsed < s->duration) {
            const float k = s->ease.evaluate(s->elapsed / s->duration);
            // Computed from the start each time, so rounding doesn't build up. Moving x from 2 to
            // 6 with OutQuad, halfway through the time k is 0.75 and x is 5.
            apply(*s, *n, s->start + s->delta * k);
            continue;
        }
        // Uses end, not start + delta: a Fast turn from 0 to 720 has delta 0, and a curve may not
        // finish at 1.
        apply(*s, *n, s->end);
        // Cleared before the callback, which therefore sees the tween as inactive and can't
        // restart it with from().
        s->active = false;
        // Moved to a local first, so the function stays alive while it runs, even if it changes
        // this tween.
        if (auto done = std::move(s->onComplete)) {
            s->onComplete = nullptr;
            done();
        }
    }
    std::erase_if(tweens_, [](const auto& s) { return !s->active; });
}

namespace tween {

Tween move(Node& node, const glm::vec3& worldTarget, float duration, Ease ease) {
    return startOnNode(node, Property::WorldPosition, worldTarget, duration, std::move(ease));
}

Tween moveLocal(Node& node, const glm::vec3& localTarget, float duration, Ease ease) {
    return startOnNode(node, Property::LocalPosition, localTarget, duration, std::move(ease));
}

Tween rotate(Node& node, const glm::vec3& euler, float duration, Ease ease, RotateMode mode) {
    return startOnNode(node, Property::Rotation, euler, duration, std::move(ease), mode);
}

Tween scale(Node& node, const glm::vec3& target, float duration, Ease ease) {
    return startOnNode(node, Property::Scale, target, duration, std::move(ease));
}

Tween fade(Component& target, float alpha, float duration, Ease ease) {
    if (!dynamic_cast<Fadeable*>(&target)) {
        log("tween: fade target " + std::string(target.typeName()) + " on node " +
            Log::escape(target.node().name()) + " has no alpha");
        return {};
    }
    auto s = std::make_shared<State>();
    s->property = Property::Alpha;
    s->component = Ref<Component>(&target);
    // The node supplies the scene and is not stored; the state refers to the component alone.
    return start(target.node(), std::move(s), glm::vec3(alpha), duration, std::move(ease));
}

} // namespace tween
} // namespace eng
