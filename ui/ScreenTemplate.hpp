#pragma once
#include "engine/assets/RegistryFwd.hpp"
// A screen size and the canvas match value that suits screens of its shape.
#include "engine/core/Numbers.hpp"

#include <string>
#include <string_view>

struct ScreenTemplate {
    // Its base, template fields and bindable methods.
    static void describe(eng::RecordType<ScreenTemplate>& r);

    static constexpr std::string_view FORMAT_NAME = "Screen {0}/{1}";
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    float canvasScalerMatch = 0.0f; // 0 width .. 1 height

    ScreenTemplate() = default;
    ScreenTemplate(float width, float height, float match)
        : screenWidth(width), screenHeight(height), canvasScalerMatch(match) {}

    // "Screen 1080/2340": each side in its shortest exact text, so whole sizes show no point.
    std::string Name() const {
        std::string out(FORMAT_NAME);
        replace(out, "{0}", number(screenWidth));
        replace(out, "{1}", number(screenHeight));
        return out;
    }
    float ScreenWidth() const { return screenWidth; }
    float ScreenHeight() const { return screenHeight; }
    float ScreenAspect() const { return screenWidth / screenHeight; }
    float MatchWidthOrHeight() const { return canvasScalerMatch; }

private:
    static std::string number(float v) { return eng::shortestText(v); }
    static void replace(std::string& s, std::string_view what, const std::string& with) {
        if (auto at = s.find(what); at != std::string::npos) s.replace(at, what.size(), with);
    }
};
