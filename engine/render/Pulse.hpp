#pragma once
// Breathes its node's scale around the scale it started with: the hint marker's pulse.
#include "engine/core/Component.hpp"

#include <glm/glm.hpp>

namespace eng {

class Pulse : public Component {
public:
    float amplitude = 0.12f; // fraction of the base scale
    float period = 1.0f;     // seconds of game time per beat

    std::string_view typeName() const override { return "Pulse"; }

protected:
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

private:
    glm::vec3 base_{1.0f};
    float clock_ = 0.0f;
};

} // namespace eng
