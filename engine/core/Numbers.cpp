#include "engine/core/Numbers.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace eng {

namespace detail {

std::string portableShortestText(float v) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    // The fewest significant digits that read back, then the shorter of the scientific and
    // the plain form of them (the plain one on a tie), as to_chars chooses.
    char sci[32], plain[64];
    int digits = 1;
    for (; digits < 9; ++digits) { // 9 significant digits always read back
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(v));
        if (std::strtof(sci, nullptr) == v) break;
    }
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(v));
    const int exponent = std::atoi(std::strchr(sci, 'e') + 1);
    const int decimals = std::max(0, digits - 1 - exponent);
    std::snprintf(plain, sizeof plain, "%.*f", decimals, static_cast<double>(v));
    return std::strlen(plain) <= std::strlen(sci) ? plain : sci;
}

const char* portableParseFloat(const char* first, const char* last, float& out) {
    // Find the extent from_chars would take, then let strtof convert just that copy
    // (the copy cannot run past `last`, and strtof's extras - space, '+', hex - never reach it).
    const char* p = first;
    auto digits = [&] {
        const char* s = p;
        while (p < last && *p >= '0' && *p <= '9') ++p;
        return p != s;
    };
    if (p < last && *p == '-') ++p;
    bool any = digits();
    if (p < last && *p == '.') {
        ++p;
        any = digits() || any;
    }
    if (!any) return nullptr;
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* mark = p++;
        if (p < last && (*p == '+' || *p == '-')) ++p;
        if (!digits()) p = mark; // "1e" is the number 1 followed by an 'e'
    }
    const std::string text(first, p);
    errno = 0;
    const float v = std::strtof(text.c_str(), nullptr);
    if (errno == ERANGE) return nullptr;
    out = v;
    return p;
}

} // namespace detail

#if defined(__cpp_lib_to_chars)
std::string shortestText(float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

const char* parseFloat(const char* first, const char* last, float& out) {
    const auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() ? end : nullptr;
}
#else
std::string shortestText(float v) { return detail::portableShortestText(v); }
const char* parseFloat(const char* first, const char* last, float& out) {
    return detail::portableParseFloat(first, last, out);
}
#endif

} // namespace eng
