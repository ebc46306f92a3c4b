#pragma once
// The frame loop around a scene, in a window or headless:
//   platform events -> Screen size and this frame's Input -> Scene::step -> draw list
//   -> pixels (window: only when the frame differs from the last one shown).
// The scene comes from a factory so the app decides what runs.
#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/sdl/RenderStats.hpp"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace eng {

struct AppOptions {
    bool headless = false;
    // Frames to run; none: forever in a window (until a screenshot run has its shot),
    // App::defaultHeadlessFrames headless.
    std::optional<std::uint64_t> frames;
    // Seconds per step; none: real time in a window, 1/60 headless.
    std::optional<float> fixedDt;
    // Headless screen or first window size in pixels; zero: 1080x1920 headless, 540x960 window.
    glm::ivec2 size{0, 0};
    std::string screenshotPath;
    // 1-based frame whose picture is written; none: the last frame of the run.
    std::optional<std::uint64_t> screenshotFrame;
    std::string title = "Snapfit";
};

struct AppStats {
    std::uint64_t frames = 0;      // frames stepped
    std::uint64_t framesDrawn = 0; // frames turned into pixels
    bool screenshotWritten = false;
    sdl::RenderStats render;
};

class App {
public:
    using SceneFactory = std::function<void(Scene&)>;
    // Runs before each frame's input is handed to the game; scripted input presses, moves
    // and releases through the same tracker that real touches use, and may add typed text.
    using InputFeed = std::function<void(std::uint64_t frame, Scene& scene, PointerTracker& pointer, std::string& typed)>;

    static constexpr std::uint64_t defaultHeadlessFrames = 180;
    static constexpr std::uint64_t defaultWindowShotFrame = 60;
    static constexpr glm::ivec2 defaultHeadlessSize{1080, 1920};
    static constexpr glm::ivec2 defaultWindowSize{540, 960};
    // Longest sleep of an idle window between two steps (timed game work still runs).
    static constexpr float maxIdleWait = 0.25f;

    explicit App(AppOptions options);
    void setInputFeed(InputFeed feed) { feed_ = std::move(feed); }
    // Builds the scene and runs it. 0 on a clean end; 1 when the front end cannot start or
    // the screenshot could not be written (the reason is logged).
    int run(const SceneFactory& buildScene);
    const AppStats& stats() const { return stats_; }
    const AppOptions& options() const { return options_; }

    // Ends the loop after the current frame.
    static void quit() { quitRequested_ = true; }
    // How long an idle window may sleep before `scene` has timed work due, in real seconds.
    static float idleWait(const Scene& scene);

private:
    int runHeadless(const SceneFactory& buildScene);
    int runWindow(const SceneFactory& buildScene);
    std::uint64_t shotFrame(std::uint64_t lastFrame) const;

    AppOptions options_;
    InputFeed feed_;
    AppStats stats_;
    static inline bool quitRequested_ = false;
};

} // namespace eng
