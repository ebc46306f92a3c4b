#pragma once
// A clickable widget. Its raycast target is the Image on its node (or on a child,
// whose hits bubble up to the nearest Button). A click is a press and a release
// on the same button; a release elsewhere, or after the button stopped being live
// or interactable, clicks nothing. The pressed and disabled looks are applied when
// drawing, so they never touch the colour or Transform that tweens drive.
#include "engine/core/Component.hpp"
#include "engine/ui/UiRole.hpp"
#include "engine/core/Event.hpp"
#include "engine/render/Color.hpp"

namespace eng {

class Image;

class Button final : public Component {
  public:
    static constexpr std::uint8_t walkTag = static_cast<std::uint8_t>(UiRole::Button);
    Button() { setWalkRole(walkTag); }
    Event onClick;
    bool interactable = true;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};  // multiplies the image while pressed
    float pressedScale = 0.95f;                    // about the image's centre, while pressed
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f}; // while not interactable

    std::string_view typeName() const override { return "Button"; }

    // The Image on this node that shows the pressed look, if any.
    Image* targetGraphic() const;
    // Held down on it and the pointer still over it.
    bool showsPressed() const { return pressed_ && hovered_; }
    bool pressed() const { return pressed_; }

  protected:
    void onDisable() override { pressed_ = hovered_ = false; }

  private:
    friend class UiSystem;
    bool pressed_ = false;
    bool hovered_ = false;
};

} // namespace eng
