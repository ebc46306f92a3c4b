#pragma once
// The in-game debug console: the last lines of the debug log on a dark panel over
// everything else. Hidden until asked for (the developer panel, or F1 / ` in a window).
#include "engine/core/Scene.hpp"
#include "engine/render/Drawable.hpp"

#include <cstddef>
#include <string>

namespace eng {

class DebugConsole : public SceneSystem, public DrawContributor {
public:
    static constexpr std::size_t lineCount = 20;
    static constexpr int panelLayer = 1 << 20; // above every canvas

    // Shown state is one for the whole app; show() also makes the current scene draw it.
    static void show();
    static void hide();
    static void toggle();
    static bool isShown();
    // Makes `scene` draw the console whenever it is shown.
    static void attach(Scene& scene) { scene.system<DebugConsole>(); }

    // Cuts a UTF-8 line to at most `maxChars` code points, marking a cut with "...".
    static std::string fitLine(const std::string& line, std::size_t maxChars);

    int drawPass() const override { return 200; }
    void contribute(Scene& scene, DrawList& list) override;

private:
    static inline bool shown_ = false;
};

} // namespace eng
