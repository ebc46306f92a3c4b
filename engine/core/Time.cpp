/*
 * Advances the frame clock by one step and exposes game time and the frame count through two free
 * functions.
 */
#include "engine/core/Time.hpp"

#include "engine/core/Routine.hpp"

namespace eng {

void Time::advance(float unscaledSeconds) {
    unscaledDelta_ = unscaledSeconds;
    // At scale 0 the game clocks stand still while frames still count.
    delta_ = unscaledSeconds * scale_;
    sinceLoad_ += delta_;
    game_ += delta_;
    ++frames_;
}

void Time::resetAll() {
    delta_ = unscaledDelta_ = 0.0f;
    scale_ = 1.0f;
    sinceLoad_ = game_ = 0.0;
    frames_ = 0;
}

namespace detail {
double gameClock() { return Time::gameClock(); }
std::uint64_t frameCounter() { return Time::frameCount(); }
} // namespace detail

} // namespace eng
