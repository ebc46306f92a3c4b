#pragma once
#include <cstdint>
#include <string_view>

namespace eng {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    // "#rrggbb" or "#rrggbbaa"; false (and white) when it is not such a text.
    static bool parseHex(std::string_view text, Color& out);
    friend bool operator==(const Color&, const Color&) = default;
};

} // namespace eng
