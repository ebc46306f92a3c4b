#include "ui/Loading.hpp"

#include "engine/assets/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

#include <glm/glm.hpp>

void Loading::onFrame() {
    // Only an exact 360 wraps; the angle otherwise keeps growing, which the rotation absorbs.
    if (Rotation == 360.0f) Rotation = 0.0f;
    Rotation += 2.0f + eng::Time::delta();
    transform().setEulerAngles(glm::vec3(0.0f, 0.0f, Rotation));
}

void Loading::describe(eng::ComponentType<Loading>& t) { t.field("Rotation", &Loading::Rotation); }
