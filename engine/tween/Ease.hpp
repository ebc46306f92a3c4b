#pragma once
// An ease: a named formula (the standard Penner set) or a custom curve of keyframes.
// Templates write it as a name ("OutQuad", "InOutBack", "Linear") or as
// {"keys": [[t, value], ...]} with t rising from 0 to 1.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class Ease {
public:
    enum class Kind {
        Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart,
        InQuint, OutQuint, InOutQuint, InSine, OutSine, InOutSine, InExpo, OutExpo, InOutExpo, InCirc,
        OutCirc, InOutCirc, InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic, InBounce,
        OutBounce, InOutBounce, Curve
    };

    Ease() = default; // OutQuad, the tweens' default
    explicit Ease(Kind k) : kind_(k) {}
    static Ease curve(std::vector<std::pair<float, float>> keys);
    static std::optional<Ease> named(const std::string& name);
    // The template name of a kind ("OutQuad"); "Curve" for a keyframed ease.
    static std::string_view name(Kind kind);
    // Parses a template value; nullopt and a reason when it is neither form.
    static std::optional<Ease> fromJson(const nlohmann::json& value, std::string& error);

    // Progress 0..1 mapped through the ease (may overshoot for Back and Elastic).
    float evaluate(float t) const;
    Kind kind() const { return kind_; }
    const std::vector<std::pair<float, float>>& keys() const { return keys_; }

private:
    Kind kind_ = Kind::OutQuad;
    std::vector<std::pair<float, float>> keys_;
};

} // namespace eng
