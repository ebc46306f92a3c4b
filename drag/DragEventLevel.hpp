#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Component.hpp"
#include "engine/input/Collider.hpp"

#include <glm/glm.hpp>

namespace Ovrin::GameMng::DragManager {

// An object the player drags by its own collider, outside the level script's polling;
// the base follows the touch vertically only. It ignores the popup manager's input
// block on purpose: these handles keep working while a popup holds the level still.
class DragEventLevel : public eng::Component, public eng::PointerHandler {
public:
    // Its base, template fields and bindable methods.
    static void describe(eng::ComponentType<DragEventLevel>& t);

    float deltaX = 0.0f;
    float deltaY = 0.0f;
    glm::vec2 startPos{0.0f, 0.0f};

    // A touch began on this object's collider: remember the grab offset.
    virtual void OnTouchBegin();
    // Every frame that touch stays down: follow it vertically.
    virtual void OnTouchDrag();
    // The touch ended: nothing in the base.
    virtual void OnTouchEnd() {}

protected:
    void onFirstFrame() override;
    // The pointer in world units through the main camera; false without one.
    static bool PointerWorld(glm::vec2& out);

private:
    void onPointerDown() final { OnTouchBegin(); }
    void onPointerDrag() final { OnTouchDrag(); }
    void onPointerUp() final { OnTouchEnd(); }
};

} // namespace Ovrin::GameMng::DragManager
