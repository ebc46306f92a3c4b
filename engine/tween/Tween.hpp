#pragma once
// Tweens: a value of a node (world or local position, world rotation, local scale) or a
// component's alpha animated towards a target over seconds of game time.
//
//   tween::move(node, {0, 2, 0}, 0.5f);                          // OutQuad by default
//   tween::fade(image, 1.0f, 0.3f).from(0.0f);                   // transparent now, then fades in
//   tween::rotate(button, {0, 0, 180}, 0.4f, ease, RotateMode::Shortest).from(glm::vec3(0.0f));
//
// A tween starts from the target's value at its creation, is advanced by the scene's TweenSystem
// after routines each frame (a tween made during a frame first moves on the next one), and ends
// exactly on its target value. It is dropped untouched once its node is removed or marked for
// removal; an inactive node keeps its tweens running. Tweens on one target run side by side.
#include "engine/core/Scene.hpp"
#include "engine/tween/Ease.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

class Component;
class Node;

// How a rotation turns each Euler axis from its start to its target.
enum class RotateMode {
    Fast,          // the difference as given, cut to less than one full turn
    FastBeyond360, // the difference as given: a target of 720 spins twice
    Shortest,      // the shorter way round, at most half a turn (exactly half a turn goes forwards)
};

namespace detail {
struct TweenState;
}

// A handle on one tween. Copies share the tween; a handle outliving its tween or scene is inert.
class Tween {
public:
    Tween() = default;

    // Makes this a "from" tween: the value is applied at once and the tween runs from it back
    // to the target, restarting its clock. A fade reads the float; vector tweens set every axis
    // from a float.
    Tween from(const glm::vec3& value);
    Tween from(float value);
    Tween setEase(Ease ease);
    // Runs once, right after the target value is applied at the end; not when killed or dropped.
    Tween onComplete(std::function<void()> fn);
    // Stops where it is; onComplete does not run.
    void kill();
    bool isActive() const;

private:
    friend class TweenSystem;
    explicit Tween(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}
    std::weak_ptr<detail::TweenState> state_;
};

// Owns and advances every tween of a scene.
class TweenSystem final : public SceneSystem {
public:
    Phase phase() const override { return Phase::Late; }
    void run(Scene& scene) override;

    // Running tweens, finished ones not yet collected excluded.
    std::size_t activeCount() const;

    // Engine use: the tween:: functions build tweens through this.
    Tween add(std::shared_ptr<detail::TweenState> state);

private:
    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
};

namespace tween {

// World position of the node to worldTarget.
Tween move(Node& node, const glm::vec3& worldTarget, float duration, Ease ease = {});
// Local position of the node to localTarget.
Tween moveLocal(Node& node, const glm::vec3& localTarget, float duration, Ease ease = {});
// World rotation of the node, as Euler degrees, to euler.
Tween rotate(Node& node, const glm::vec3& euler, float duration, Ease ease = {},
             RotateMode mode = RotateMode::Fast);
// Local scale of the node to target.
Tween scale(Node& node, const glm::vec3& target, float duration, Ease ease = {});
// Alpha of a component that implements Fadeable to alpha (clamped to 0..1). A component that
// does not implement it gets no tween: the handle is inactive and one line is logged.
Tween fade(Component& target, float alpha, float duration, Ease ease = {});

} // namespace tween
} // namespace eng
