#pragma once
// Text width for placing the input caret. The front end installs real font metrics;
// until then (headless runs, tests) an estimate of 0.56 em per character is used,
// which is close for Noto Sans digits and rough for anything else.
#include <functional>
#include <string_view>

namespace eng {

class TextMeasure {
  public:
    // Width of `text` set in `font` at `size`, in the same units as size.
    using Function = std::function<float(std::string_view font, float size, std::string_view text)>;

    static float width(std::string_view font, float size, std::string_view text);
    // An empty function puts the estimate back.
    static void install(Function fn);
    static float estimate(float size, std::string_view text);
};

} // namespace eng
