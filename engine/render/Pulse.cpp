/*
 * Swings x and y scale on a sine around the scale read on enabling, which disabling restores; at a
 * quarter period, amplitude 0.12 gives 1.12 times the base.
 */
#include "engine/render/Pulse.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace eng {

void Pulse::onEnable() {
    base_ = transform().localScale();
    clock_ = 0.0f;
}

void Pulse::onDisable() { transform().setLocalScale(base_); }

void Pulse::onFrame() {
    if (period <= 0.0f) return;
    clock_ = std::fmod(clock_ + Time::delta(), period);
    const float k = 1.0f + amplitude * std::sin(clock_ / period * glm::two_pi<float>());
    transform().setLocalScale(glm::vec3(base_.x * k, base_.y * k, base_.z));
}

} // namespace eng
