#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Component.hpp"

#include <glm/glm.hpp>

// Squeezes a sprite object, once on its first frame, so that it is no wider than the
// camera's view. Only the width changes: a too-wide backdrop loses its proportions
// rather than its edges.
class BoundObj_Level : public eng::Component {
public:
    // Its base, template fields and bindable methods.
    static void describe(eng::ComponentType<BoundObj_Level>& t);

    float objWidth = 0.0f;
    float objheight = 0.0f;
    float worldWidth = 0.0f;
    float worldHeight = 0.0f;
    glm::vec3 tempScale{1.0f, 1.0f, 1.0f};

    // Kept for templates that bind it; the fitting happens on the first frame only.
    void BoundSprite() {}

protected:
    void onFirstFrame() override;
};
