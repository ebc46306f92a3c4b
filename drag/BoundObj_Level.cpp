#include "drag/BoundObj_Level.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Node.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"

void BoundObj_Level::onFirstFrame() {
    auto* renderer = node().getComponent<eng::SpriteRenderer>();
    const eng::Camera* cam = eng::Camera::main();
    if (!renderer || !cam) {
        eng::log("BoundObj_Level on '" + node().name() + "' needs a sprite renderer and a main camera");
        return;
    }
    tempScale = transform().localScale();
    objheight = renderer->bounds().size.y;
    objWidth = renderer->bounds().size.x;
    worldHeight = cam->worldHeight();
    worldWidth = cam->worldWidth();
    if (!(objWidth > worldWidth)) return;
    transform().setLocalScale(glm::vec3(1.0f));
    objheight = renderer->bounds().size.y;
    objWidth = renderer->bounds().size.x;
    if (!(objWidth > 0.0f)) { // an empty sprite cannot be fitted; leave the scale as it was
        transform().setLocalScale(tempScale);
        return;
    }
    tempScale.x = worldWidth / objWidth;
    transform().setLocalScale(tempScale);
}
