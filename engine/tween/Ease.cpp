/*
 * Maps progress from 0 to 1 through a named easing formula or a curve of keys joined by straight
 * lines, and builds such eases from template JSON. One table ties names to kinds and serves
 * lookups in both directions. Parsing ends either in that table or in curve(), which sorts the
 * keys by time as evaluation needs. evaluate() limits its input first, then sends curves to key
 * interpolation and named kinds to the tweeny formulas.
 */
#include "engine/tween/Ease.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <tweeny/easing.h>

namespace eng {
namespace {

using Kind = Ease::Kind;

struct Named {
    std::string_view name;
    Kind kind;
};

// Curve has no entry, so a template can't ask for it by name. A new named kind needs a row here, a
// larger array size and a case in formula().
constexpr std::array<Named, 31> names{{
    {"Linear", Kind::Linear},         {"InQuad", Kind::InQuad},         {"OutQuad", Kind::OutQuad},
    {"InOutQuad", Kind::InOutQuad},   {"InCubic", Kind::InCubic},       {"OutCubic", Kind::OutCubic},
    {"InOutCubic", Kind::InOutCubic}, {"InQuart", Kind::InQuart},       {"OutQuart", Kind::OutQuart},
    {"InOutQuart", Kind::InOutQuart}, {"InQuint", Kind::InQuint},       {"OutQuint", Kind::OutQuint},
    {"InOutQuint", Kind::InOutQuint}, {"InSine", Kind::InSine},         {"OutSine", Kind::OutSine},
    {"InOutSine", Kind::InOutSine},   {"InExpo", Kind::InExpo},         {"OutExpo", Kind::OutExpo},
    {"InOutExpo", Kind::InOutExpo},   {"InCirc", Kind::InCirc},         {"OutCirc", Kind::OutCirc},
    {"InOutCirc", Kind::InOutCirc},   {"InBack", Kind::InBack},         {"OutBack", Kind::OutBack},
    {"InOutBack", Kind::InOutBack},   {"InElastic", Kind::InElastic},   {"OutElastic", Kind::OutElastic},
    {"InOutElastic", Kind::InOutElastic}, {"InBounce", Kind::InBounce}, {"OutBounce", Kind::OutBounce},
    {"InOutBounce", Kind::InOutBounce},
}};

// Running from 0 to 1 makes the result the eased fraction itself: InQuad at 0.5 gives 0.25. The
// ends are floats so that the result stays fractional.
float formula(Kind kind, float t) {
    using E = tweeny::easing;
    switch (kind) {
    case Kind::Linear: return E::linear.run(t, 0.0f, 1.0f);
    case Kind::InQuad: return E::quadraticIn.run(t, 0.0f, 1.0f);
    case Kind::OutQuad: return E::quadraticOut.run(t, 0.0f, 1.0f);
    case Kind::InOutQuad: return E::quadraticInOut.run(t, 0.0f, 1.0f);
    case Kind::InCubic: return E::cubicIn.run(t, 0.0f, 1.0f);
    case Kind::OutCubic: return E::cubicOut.run(t, 0.0f, 1.0f);
    case Kind::InOutCubic: return E::cubicInOut.run(t, 0.0f, 1.0f);
    case Kind::InQuart: return E::quarticIn.run(t, 0.0f, 1.0f);
    case Kind::OutQuart: return E::quarticOut.run(t, 0.0f, 1.0f);
    case Kind::InOutQuart: return E::quarticInOut.run(t, 0.0f, 1.0f);
    case Kind::InQuint: return E::quinticIn.run(t, 0.0f, 1.0f);
    case Kind::OutQuint: return E::quinticOut.run(t, 0.0f, 1.0f);
    case Kind::InOutQuint: return E::quinticInOut.run(t, 0.0f, 1.0f);
    case Kind::InSine: return E::sinusoidalIn.run(t, 0.0f, 1.0f);
    case Kind::OutSine: return E::sinusoidalOut.run(t, 0.0f, 1.0f);
    case Kind::InOutSine: return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
    case Kind::InExpo: return E::exponentialIn.run(t, 0.0f, 1.0f);
    case Kind::OutExpo: return E::exponentialOut.run(t, 0.0f, 1.0f);
    case Kind::InOutExpo: return E::exponentialInOut.run(t, 0.0f, 1.0f);
    case Kind::InCirc: return E::circularIn.run(t, 0.0f, 1.0f);
    case Kind::OutCirc: return E::circularOut.run(t, 0.0f, 1.0f);
    case Kind::InOutCirc: return E::circularInOut.run(t, 0.0f, 1.0f);
    case Kind::InBack: return E::backIn.run(t, 0.0f, 1.0f);
    case Kind::OutBack: return E::backOut.run(t, 0.0f, 1.0f);
    case Kind::InOutBack: return E::backInOut.run(t, 0.0f, 1.0f);
    case Kind::InElastic: return E::elasticIn.run(t, 0.0f, 1.0f);
    case Kind::OutElastic: return E::elasticOut.run(t, 0.0f, 1.0f);
    case Kind::InOutElastic: return E::elasticInOut.run(t, 0.0f, 1.0f);
    case Kind::InBounce: return E::bounceIn.run(t, 0.0f, 1.0f);
    case Kind::OutBounce: return E::bounceOut.run(t, 0.0f, 1.0f);
    case Kind::InOutBounce: return E::bounceInOut.run(t, 0.0f, 1.0f);
    // evaluate() handles curves before calling this, so a curve has no formula and would fall back
    // to t unchanged.
    case Kind::Curve: break;
    }
    return t;
}

// Interpolates linearly between the two keys around t. With keys (0, 0), (0.5, 1), (1, 0.8) and t
// = 0.75, lo is the second key, hi the third, u is 0.5 and the result 0.9.
float evaluateKeys(const std::vector<std::pair<float, float>>& keys, float t) {
    // A curve made straight from its Kind has no keys and acts as linear.
    if (keys.empty()) return t;
    // Outside the keys the nearest end value holds. These two returns also ensure that the search
    // below finds neither the first key nor the end, so hi and hi - 1 can both be read.
    if (t <= keys.front().first) return keys.front().second;
    if (t >= keys.back().first) return keys.back().second;
    // First key strictly after t; the one before it is at or before t.
    auto hi = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const std::pair<float, float>& k) { return v < k.first; });
    auto lo = hi - 1;
    const float span = hi->first - lo->first;
    if (span <= 0.0f) return hi->second;
    const float u = (t - lo->first) / span;
    return lo->second + (hi->second - lo->second) * u;
}

// Words for error messages; the library's separate integer and float types share the default.
std::string describe(const nlohmann::json& v) {
    switch (v.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    default: return "a number";
    }
}

} // namespace

std::string_view Ease::name(Kind kind) {
    for (const auto& n : names)
        if (n.kind == kind) return n.name;
    return "Curve";
}

// The sort is stable so that keys with equal times keep their given order, which makes a jump:
// with (0.5, 0) then (0.5, 1), the value is 1 at exactly 0.5.
Ease Ease::curve(std::vector<std::pair<float, float>> keys) {
    // Code may hand keys in any order; evaluation needs them by time.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Ease e(Kind::Curve);
    e.keys_ = std::move(keys);
    return e;
}

// The match is exact and case-sensitive: "outquad" finds nothing.
std::optional<Ease> Ease::named(const std::string& name) {
    for (const auto& n : names)
        if (n.name == name) return Ease(n.kind);
    return std::nullopt;
}

// Writes `error` only on failure; on success it keeps whatever it held.
std::optional<Ease> Ease::fromJson(const nlohmann::json& value, std::string& error) {
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        if (auto e = named(s)) return e;
        error = "unknown ease name \"" + s + "\"";
        return std::nullopt;
    }
    if (!value.is_object()) {
        error = "expected an ease name or {\"keys\": [[t, value], ...]}, got " + describe(value);
        return std::nullopt;
    }
    // Checked before "keys" is looked up, so a misspelt {"key": [...]} is reported by the wrong
    // name instead of as a missing "keys".
    for (const auto& [key, unused] : value.items())
        if (key != "keys") {
            error = "unknown key \"" + key + "\" in a curve ease";
            return std::nullopt;
        }
    // contains() has to come first, because at() throws on a missing key.
    if (!value.contains("keys") || !value.at("keys").is_array()) {
        error = "a curve ease needs \"keys\": an array of [t, value] pairs";
        return std::nullopt;
    }
    const nlohmann::json& list = value.at("keys");
    // Without this an empty list would quietly act as a linear ease.
    if (list.empty()) {
        error = "a curve ease needs at least one key";
        return std::nullopt;
    }
    std::vector<std::pair<float, float>> keys;
    keys.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& k = list[i];
        const std::string where = "keys/" + std::to_string(i);
        // The order matters: k[0] and k[1] may be read only once k is known to be an array of two.
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) {
            error = where + ": expected [t, value] with two numbers";
            return std::nullopt;
        }
        const float t = k[0].get<float>();
        const float v = k[1].get<float>();
        // A number such as 1e300 fits the double that JSON text is read into but not a float.
        if (!std::isfinite(t) || !std::isfinite(v)) {
            error = where + ": numbers out of range";
            return std::nullopt;
        }
        // Equal times pass, since they describe a jump. [[0, 0], [0.5, 1], [0.4, 0]] fails at
        // keys/2.
        if (!keys.empty() && t < keys.back().first) {
            error = where + ": t must not go down";
            return std::nullopt;
        }
        keys.emplace_back(t, v);
    }
    return curve(std::move(keys));
}

float Ease::evaluate(float t) const {
    if (!(t > 0.0f)) t = 0.0f; // also catches NaN
    if (t > 1.0f) t = 1.0f;
    // Curves leave before the ends are pinned, so their own keys decide the end values: a curve
    // whose last key holds 0.5 gives 0.5 at t = 1.
    if (kind_ == Kind::Curve) return evaluateKeys(keys_, t);
    // NOTE: the exponential formulas miss 0 and 1 by 2^-10; every named ease is pinned to its ends.
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    return formula(kind_, t);
}

} // namespace eng
