#pragma once
// The root of a screen overlay. Each frame (and when it starts) it puts its node at
// the screen centre with a scale of the CanvasScaler's factor, so that the world
// position of every widget below it is in screen pixels (origin lower left) and
// tweens that move world positions move widgets too.
#include "engine/core/Component.hpp"
#include "engine/ui/UiRole.hpp"
#include "engine/ui/UiRect.hpp"

namespace eng {

class Canvas final : public Component {
  public:
    static constexpr std::uint8_t walkTag = static_cast<std::uint8_t>(UiRole::Canvas);
    Canvas() { setWalkRole(walkTag); }
    int sortingOrder = 0; // higher is drawn later and hit first

    std::string_view typeName() const override { return "Canvas"; }

    // Canvas units to pixels: the CanvasScaler's factor on this node, else 1.
    float scaleFactor() const;
    // The screen in canvas units, centred on the canvas node's origin.
    UiRect rect() const;
    // Places the node on the screen now (the UI system does it every frame).
    void applyScreen();

  protected:
    void onCreate() override;
    void onEnable() override;
};

} // namespace eng
