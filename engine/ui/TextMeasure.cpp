/*
 * Measures text through one function shared by the whole program, with a per-character estimate
 * while none is installed.
 */
#include "engine/ui/TextMeasure.hpp"

namespace eng {
namespace {
TextMeasure::Function& installed() {
    // Built on first use, so install() may run during static initialisation.
    static TextMeasure::Function fn;
    return fn;
}
} // namespace

float TextMeasure::width(std::string_view font, float size, std::string_view text) {
    const auto& fn = installed();
    return fn ? fn(font, size, text) : estimate(size, text);
}

void TextMeasure::install(Function fn) {
    installed() = std::move(fn);
}

float TextMeasure::estimate(float size, std::string_view text) {
    std::size_t codepoints = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++codepoints; // continuation bytes do not count
    // Two characters at size 50 give 56.
    return 0.56f * size * static_cast<float>(codepoints);
}

} // namespace eng
