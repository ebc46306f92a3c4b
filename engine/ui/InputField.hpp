#pragma once
// A one-line text field. A press on it (through the Image on its node) gives it the
// focus; a press anywhere else takes the focus away. While focused it takes the
// frame's typed text and backspaces, filtered by its content type and character
// limit, shows the text in its Text component and draws a blinking caret after it.
// A field that stops being live loses the focus (without onEndEdit).
#include "engine/core/Component.hpp"
#include "engine/ui/UiRole.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Text.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class ContentType {
    Standard = 0,      // any printable character
    IntegerNumber = 1, // digits, with one optional sign in front
};

class InputField final : public Component {
  public:
    static constexpr std::uint8_t walkTag = static_cast<std::uint8_t>(UiRole::Field);
    InputField() { setWalkRole(walkTag); }
    std::string text;       // UTF-8, as typed
    int characterLimit = 0; // characters (not bytes); 0 or less: no limit
    ContentType contentType = ContentType::Standard;
    bool interactable = true;
    Ref<Text> textComponent; // shows the text; the first Text at or below this node when unset
    Ref<Text> placeholder;   // drawn only while the text is empty
    Color caretColor{0.2f, 0.2f, 0.2f, 1.0f};
    float caretWidth = 3.0f;       // canvas units
    float caretBlinkPeriod = 1.0f; // seconds of one on-off cycle
    Event onValueChanged;          // after typing or setText changed the text
    Event onEndEdit;               // when it loses the focus

    std::string_view typeName() const override { return "InputField"; }

    // Replaces the text, keeping only what typing could have produced.
    void setText(std::string_view value);
    // The whole text as a decimal 32-bit integer: optional sign, digits, white space
    // around it allowed. Anything else, or a value out of range, is no value.
    std::optional<int> integerValue() const;
    static std::optional<int> parseInteger(std::string_view s);

    bool focused() const { return focused_; }
    // Caret drawn this frame: focused and in the lit half of its blink.
    bool caretVisible() const;
    // Typed text and backspaces; what the UI system feeds in while focused. True when the text changed.
    bool type(std::string_view utf8);
    bool erase(int characters);
    // Writes the text into the Text component and shows or hides the placeholder.
    void refreshDisplay();
    Text* shownText() const;

  protected:
    void onCreate() override;
    void onDisable() override;

  private:
    friend class UiSystem;
    void setFocused(bool on);
    void findText(); // the first Text at or below this node, when none is set
    bool accepts(char32_t c, std::size_t position) const;

    bool focused_ = false;
    float caretClock_ = 0.0f;
};

} // namespace eng
