#pragma once
// A UI label: UTF-8 text laid out by the front end inside its node's rect.
#include "engine/core/Component.hpp"
#include "engine/ui/UiRole.hpp"
#include "engine/l10n/TextTarget.hpp"
#include "engine/render/Color.hpp"
#include "engine/tween/Fadeable.hpp"

#include <string>
#include <string_view>

namespace eng {

enum class TextAlign { Left = 0, Center = 1, Right = 2 }; // templates write the number

class Text final : public Component, public TextTarget, public Fadeable {
  public:
    static constexpr std::uint8_t walkTag = static_cast<std::uint8_t>(UiRole::Text);
    Text() { setWalkRole(walkTag); }
    std::string text;                      // UTF-8
    std::string font = "NotoSans-Regular"; // font asset: "NotoSans-Regular" or "NotoSans-Bold"
    float fontSize = 32.0f;                // canvas units
    Color color{0.2f, 0.2f, 0.2f, 1.0f};
    TextAlign alignment = TextAlign::Center;

    std::string_view typeName() const override { return "Text"; }

    void setText(const std::string& value) override { text = value; }
    float alpha() const override { return color.a; }
    void setAlpha(float a) override { color.a = a; }

    // -1, 0, 1 as draw items carry it.
    static int alignSign(TextAlign a) { return a == TextAlign::Left ? -1 : a == TextAlign::Right ? 1 : 0; }
};

} // namespace eng
