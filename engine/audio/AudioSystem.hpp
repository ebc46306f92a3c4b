#pragma once
// Advances the audio backend's clock once per frame, after the game's frame work, so
// that a sound started this frame has been heard for this frame's time.
#include "engine/core/Scene.hpp"

namespace eng {

class AudioSystem : public SceneSystem {
public:
    Phase phase() const override { return Phase::Late; }
    void run(Scene& scene) override;
};

} // namespace eng
