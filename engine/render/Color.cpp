/*
 * Turns hex colour text into floats from 0 to 1, writing the parsed colour only once each digit
 * has passed.
 */
#include "engine/render/Color.hpp"

namespace eng {

bool Color::parseHex(std::string_view t, Color& out) {
    out = Color{};
    if (t.size() != 7 && t.size() != 9) return false;
    if (t[0] != '#') return false;
    float c[4] = {1, 1, 1, 1};
    // Seven characters give pairs at 1, 3 and 5, so alpha stays 1; nine add a pair at 7.
    for (std::size_t i = 0; i * 2 + 1 < t.size(); ++i) {
        int v = 0;
        for (std::size_t k = 1 + i * 2; k < 3 + i * 2; ++k) {
            const char ch = t[k];
            int d;
            if (ch >= '0' && ch <= '9') d = ch - '0';
            else if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
            else return false;
            v = v * 16 + d;
        }
        c[i] = static_cast<float>(v) / 255.0f;
    }
    out = Color{c[0], c[1], c[2], c[3]};
    return true;
}

} // namespace eng
