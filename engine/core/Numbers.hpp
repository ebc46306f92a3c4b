#pragma once
// Float <-> text without the locale, as std::to_chars / std::from_chars do. The browser
// build's standard library has no floating-point to_chars or from_chars, so these fall back
// to a scanner and printf there; the fallbacks are compiled everywhere and checked against
// the standard functions on the desktop.
#include <string>

namespace eng {

// Shortest decimal text that reads back as exactly v ("0.5", "1080", "1e+30").
std::string shortestText(float v);
// A decimal float at [first, last) as from_chars reads it: optional '-', digits with an
// optional point, optional exponent; no leading space, '+', hex, inf or nan. The end of the
// number, or nullptr when none starts there or it is out of float's range.
const char* parseFloat(const char* first, const char* last, float& out);

namespace detail {
std::string portableShortestText(float v);
const char* portableParseFloat(const char* first, const char* last, float& out);
} // namespace detail

} // namespace eng
