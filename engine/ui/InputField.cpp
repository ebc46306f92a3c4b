/*
 * Edits a UTF-8 string by whole code points: the text is decoded, changed at its end and encoded
 * again. type() is the filter for both typed input and setText(), so the content type and
 * character limit hold for either route. type() and erase() report a change but raise no event;
 * setText() and UiSystem::run() do that. Focus is owned by UiSystem, which calls setFocused(),
 * while onDisable() hands the focus back.
 */
#include "engine/ui/InputField.hpp"

#include "engine/core/Node.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/UiSystem.hpp"

#include <cmath>
#include <limits>
#include <vector>

namespace eng {
namespace {

// Decodes UTF-8, dropping malformed sequences, overlong forms and surrogates rather
// than letting a broken byte reach the text.
std::vector<char32_t> decode(std::string_view s) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t len = 0;
        char32_t cp = 0;
        if (b < 0x80u) {
            len = 1;
            cp = b;
        } else if ((b & 0xE0u) == 0xC0u) {
            len = 2;
            cp = b & 0x1Fu;
        } else if ((b & 0xF0u) == 0xE0u) {
            len = 3;
            cp = b & 0x0Fu;
        } else if ((b & 0xF8u) == 0xF0u) {
            len = 4;
            cp = b & 0x07u;
        } else {
            ++i;
            continue;
        }
        if (i + len > s.size()) break;
        bool ok = true;
        for (std::size_t k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0u) != 0x80u) {
                ok = false;
                break;
            }
            // A continuation byte adds six bits: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
            cp = (cp << 6) | (c & 0x3Fu);
        }
        // Smallest code point that needs a sequence of each length, indexed by len. C0 80 decodes
        // to 0, below 0x80, so this overlong form is rejected.
        static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            // Skip just the lead byte, so that a valid character starting inside the bad sequence
            // is still found.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Inverse of decode() for one code point: 0xE9 becomes 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
// The caller must pass a valid code point, as nothing is checked here.
void append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string encode(const std::vector<char32_t>& cps) {
    std::string out;
    for (char32_t c : cps)
        append(out, c);
    return out;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

bool InputField::accepts(char32_t c, std::size_t position) const {
    // Control characters never belong in a one-line field (C0, DEL, C1).
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;
    if (contentType == ContentType::IntegerNumber) {
        if (c >= U'0' && c <= U'9') return true;
        // A sign is taken only as the first character, so typing "-5" after "12" gives "125".
        return (c == U'-' || c == U'+') && position == 0;
    }
    return true;
}

bool InputField::type(std::string_view utf8) {
    if (utf8.empty()) return false;
    std::vector<char32_t> cps = decode(text);
    const std::size_t before = cps.size();
    for (char32_t c : decode(utf8)) {
        // The limit stops additions but does not shorten text that is already longer, for instance
        // because the public field was written directly.
        if (characterLimit > 0 && cps.size() >= static_cast<std::size_t>(characterLimit)) break;
        if (accepts(c, cps.size())) cps.push_back(c);
    }
    // Characters are only appended here, so an equal count means that nothing was accepted and the
    // stored text can stay as it is.
    if (cps.size() == before) return false;
    text = encode(cps);
    caretClock_ = 0.0f; // the caret stays lit while typing
    return true;
}

bool InputField::erase(int characters) {
    if (characters <= 0 || text.empty()) return false;
    std::vector<char32_t> cps = decode(text);
    // Capped at the length, so more backspaces than characters just empty the field.
    const std::size_t n = std::min(cps.size(), static_cast<std::size_t>(characters));
    cps.resize(cps.size() - n);
    const std::string next = encode(cps);
    if (next == text) return false;
    text = next;
    caretClock_ = 0.0f;
    return true;
}

void InputField::setText(std::string_view value) {
    const std::string old = text;
    text.clear();
    // The return value is not enough to detect a change, since the text was cleared first.
    // Comparing with the old text keeps setting the same value silent and still reports a change
    // to empty.
    type(value);
    if (text == old) return;
    const Event changed = onValueChanged; // a handler may remove this field
    changed.invoke();
}

std::optional<int> InputField::integerValue() const {
    return parseInteger(text);
}

std::optional<int> InputField::parseInteger(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b]))
        ++b;
    while (e > b && isSpace(s[e - 1]))
        --e;
    bool negative = false;
    if (b < e && (s[b] == '-' || s[b] == '+')) {
        negative = s[b] == '-';
        ++b;
    }
    // A lone sign or nothing but white space has no digits and is no value.
    if (b == e) return std::nullopt;
    // Magnitude up to 2^31 fits; one more digit past that is already out of range.
    constexpr std::int64_t limit = static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1;
    std::int64_t v = 0;
    for (std::size_t i = b; i < e; ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        v = v * 10 + (s[i] - '0');
        // Checking after each digit keeps v far below the 64-bit range, however long the input is.
        if (v > limit) return std::nullopt;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return std::nullopt;
    return static_cast<int>(v);
}

bool InputField::caretVisible() const {
    if (!focused_ || !isLive()) return false;
    if (!(caretBlinkPeriod > 0.0f)) return true;
    // With a period of 1 second the caret is lit at 0.3, dark at 0.7 and lit again at 1.2.
    return std::fmod(caretClock_, caretBlinkPeriod) < 0.5f * caretBlinkPeriod;
}

Text* InputField::shownText() const {
    return textComponent.get();
}

void InputField::findText() {
    // A component that was set or found earlier is kept; the search runs again once the reference
    // is empty.
    if (textComponent) return;
    std::vector<Text*> found;
    node().getComponentsInChildren(found);
    // The placeholder may sit below this node too, and must not be picked to show the typed text.
    for (Text* t : found)
        if (t != placeholder.get()) {
            textComponent = Ref<Text>(t);
            return;
        }
}

void InputField::refreshDisplay() {
    findText();
    if (Text* t = shownText(); t && t->text != text) t->text = text;
    if (Text* p = placeholder.get()) p->setEnabled(text.empty());
}

void InputField::setFocused(bool on) {
    // Repeating the current state does nothing, so onEndEdit runs once per loss of focus.
    if (focused_ == on) return;
    focused_ = on;
    caretClock_ = 0.0f;
    if (on) return;
    const Event ended = onEndEdit; // a handler may remove this field
    ended.invoke();
}

void InputField::onCreate() {
    refreshDisplay();
}

void InputField::onDisable() {
    if (!focused_) return;
    // Gone from the screen is not the end of an edit: the focus is dropped without onEndEdit,
    // which could otherwise run while the scene is being torn down.
    focused_ = false;
    caretClock_ = 0.0f;
    // focused_ is already false, so the setFocused(false) that this leads to returns early and
    // raises no event.
    if (auto* ui = scene().findSystem<UiSystem>()) ui->setFocus(nullptr);
}

} // namespace eng
