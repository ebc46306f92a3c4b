#pragma once
// The frame clock. Scene::step advances it; values are fixed within a frame.
#include <cstdint>

namespace eng {

class Time {
public:
    static float delta() { return delta_; }                 // scaled seconds of this frame
    static float unscaledDelta() { return unscaledDelta_; } // real seconds of this frame
    static float scale() { return scale_; }
    static void setScale(float s) { scale_ = s < 0.0f ? 0.0f : s; }
    // Scaled seconds since the scene was loaded, as of the start of this frame.
    static float sinceSceneLoad() { return static_cast<float>(sinceLoad_); }
    static std::uint64_t frameCount() { return frames_; }

    // Engine use: start of a frame step and scene load.
    static void advance(float unscaledSeconds);
    static void resetSceneClock() { sinceLoad_ = 0.0; }
    static double gameClock() { return game_; }
    static void resetAll(); // tests start from a clean clock

private:
    static inline float delta_ = 0.0f;
    static inline float unscaledDelta_ = 0.0f;
    static inline float scale_ = 1.0f;
    static inline double sinceLoad_ = 0.0;
    static inline double game_ = 0.0;
    static inline std::uint64_t frames_ = 0;
};

} // namespace eng
