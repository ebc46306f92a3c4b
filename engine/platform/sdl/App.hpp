#pragma once
// The frame loop around a scene, in a window or headless:
//   platform events -> Screen size and this frame's Input -> Scene::step -> draw list
//   -> pixels (window: only when the frame differs from the last one shown).
// The scene comes from a factory so the app decides what runs.
//
// A window's frame is one call, stepWindow(), between openWindow() and closeWindow(): the
// desktop loop calls it in a loop and sleeps between calls as the result allows; a browser
// calls it from its frame callback (the page's own pacing), so it never blocks.
#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/sdl/RenderStats.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace eng {

// What a headless run draws: only its screenshot, or every frame as a window does, either
// whole or only what changed (the pictures are the same; tests compare them).
enum class HeadlessRedraw { ShotOnly, Whole, Changes };

// What draws a window's pixels. Auto: on the desktop our painter on the window's own surface,
// unless SDL_RENDER_DRIVER names a renderer other than "software" (then that renderer); in a
// browser always SDL's renderer (GLES).
enum class WindowDrawer { Auto, Painter, SdlRenderer };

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
    HeadlessRedraw redraw = HeadlessRedraw::ShotOnly;
    // Folder of rasterised art kept between window runs; none: the user's cache folder,
    // empty: no cache. Headless runs rasterise afresh.
    std::optional<std::filesystem::path> artCache;
    WindowDrawer drawer = WindowDrawer::Auto;
};

// What one window frame did, for the caller that paces the frames.
struct FrameResult {
    bool more = true;               // false: the run has ended (quit, closed, last frame done)
    bool stepped = false;           // the game advanced (false while in the background)
    bool drawn = false;             // new pixels were shown
    bool presentedWithVsync = false; // the display paced this frame already (measured, not claimed)
    // Real seconds a desktop loop sleeps to keep to about 60 frames a second when the display
    // did not pace this frame; a browser's frame callback is paced already and ignores it.
    float pace = 0.0f;
    // Real seconds the caller may then wait for an event before the next frame (idle, calm
    // or in the background), 0 for none.
    float mayWait = 0.0f;
    // The frame kept the last picture because art it shows is still being made: a desktop
    // loop waits for it (at most a 60 Hz frame: awaitArt()) instead of pacing, as a display
    // frame would pass meanwhile, so even a run of fixed steps does not race ahead of its art.
    bool artPending = false;
};

struct AppStats {
    std::uint64_t frames = 0;      // frames stepped
    std::uint64_t framesDrawn = 0; // frames turned into pixels
    std::uint64_t framesHeld = 0;  // frames that kept the last picture while their art was made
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
    // While nobody touches the window for calmAfter seconds, animations run at 24 frames a
    // second (an idle loop breathes as smoothly as film, for less than half the work).
    static constexpr float calmAfter = 1.0f;
    static constexpr float calmStep = 1.0f / 24.0f;

    explicit App(AppOptions options);
    void setInputFeed(InputFeed feed) { feed_ = std::move(feed); }
    // Builds the scene and runs it. 0 on a clean end; 1 when the front end cannot start or
    // the screenshot could not be written (the reason is logged). In a browser it returns
    // once the window is open, windowOpen() true: the page runs the frames from then on.
    int run(const SceneFactory& buildScene);
    const AppStats& stats() const { return stats_; }
    const AppOptions& options() const { return options_; }

    // Ends the loop after the current frame.
    static void quit() { quitRequested_ = true; }
    // How long an idle window may sleep before `scene` has timed work due, in real seconds.
    static float idleWait(const Scene& scene);

    // The window front end in three calls. openWindow false: nothing is open (logged), and
    // closeWindow() then returns 1. stepWindow() runs one frame and never sleeps.
    bool openWindow(const SceneFactory& buildScene);
    FrameResult stepWindow();
    // Ends the run and frees the window; the run's exit code.
    int closeWindow();
    bool windowOpen() const { return window_ != nullptr; }
    // Waits at most `seconds` for art being made for the open window; false when none came.
    bool awaitArt(float seconds);
    // The open window's scene; null when none is open.
    Scene* windowScene();

    App(const App&) = delete;
    App& operator=(const App&) = delete;
    ~App();

private:
    struct Window;
    int runHeadless(const SceneFactory& buildScene);
    int runWindow(const SceneFactory& buildScene);
    std::uint64_t shotFrame(std::uint64_t lastFrame) const;
    static void updateWindowSizes(Window& w);

    AppOptions options_;
    InputFeed feed_;
    AppStats stats_;
    std::unique_ptr<Window> window_;
    static inline bool quitRequested_ = false;
};

} // namespace eng
