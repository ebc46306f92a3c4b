#pragma once
// A UI picture: a sprite (or a flat rectangle when it has none) filling its node's
// RectTransform rect. Drawing is the component's enabled flag, so an icon can be
// hidden while its node stays active; a disabled image is neither drawn nor hit.
#include "engine/core/Component.hpp"
#include "engine/ui/UiRole.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/tween/Fadeable.hpp"
#include "engine/ui/UiRect.hpp"

#include <memory>

namespace eng {

class Image final : public Component, public Fadeable {
  public:
    static constexpr std::uint8_t walkTag = static_cast<std::uint8_t>(UiRole::Image);
    Image() { setWalkRole(walkTag); }
    std::shared_ptr<const Sprite> sprite; // null draws a rectangle of `color`
    Color color;                          // tint; its alpha is the image's alpha
    bool raycastTarget = true;            // takes pointer hits (whatever its alpha)
    bool preserveAspect = false;          // fit the sprite inside the rect instead of stretching it

    std::string_view typeName() const override { return "Image"; }

    float alpha() const override { return color.a; }
    void setAlpha(float a) override { color.a = a; }

    // Where the picture goes inside the rect, in local units (after preserveAspect).
    UiRect drawRect() const;
};

} // namespace eng
