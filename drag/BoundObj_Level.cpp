/*
 * Fits a sprite to the main camera's width on its first frame. It measures the bounds at the
 * template's scale and, only if they are wider than the view, measures again at scale 1 to work
 * out the new x scale. The size fields keep the last measurement taken.
 */
#include "drag/BoundObj_Level.hpp"

#include "engine/assets/Registry.hpp"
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
    // The division below needs the width at scale 1; the template's scale would otherwise be
    // counted in it.
    transform().setLocalScale(glm::vec3(1.0f));
    objheight = renderer->bounds().size.y;
    objWidth = renderer->bounds().size.x;
    if (!(objWidth > 0.0f)) { // an empty sprite cannot be fitted; leave the scale as it was
        transform().setLocalScale(tempScale);
        return;
    }
    // A sprite 8 units wide in a view 5.625 wide gets x = 0.703; y and z keep the template's
    // values.
    tempScale.x = worldWidth / objWidth;
    transform().setLocalScale(tempScale);
}

void BoundObj_Level::describe(eng::ComponentType<BoundObj_Level>& t) {
    t.field("objWidth", &BoundObj_Level::objWidth)
        .field("objheight", &BoundObj_Level::objheight)
        .field("worldWidth", &BoundObj_Level::worldWidth)
        .field("worldHeight", &BoundObj_Level::worldHeight)
        .field("tempScale", &BoundObj_Level::tempScale)
        .method("BoundSprite", &BoundObj_Level::BoundSprite);
}
