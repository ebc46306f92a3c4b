#include "engine/platform/sdl/App.hpp"

#include "engine/audio/AudioBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/DebugConsole.hpp"
#include "engine/platform/FrameCompare.hpp"
#include "engine/platform/Lifecycle.hpp"
#include "engine/platform/headless/Offscreen.hpp"
#include "engine/platform/sdl/EventTranslator.hpp"
#include "engine/platform/sdl/MixerAudio.hpp"
#include "engine/platform/sdl/Screenshot.hpp"
#include "engine/platform/sdl/SdlDevice.hpp"
#include "engine/platform/sdl/SdlRenderer.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Drawable.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace eng {
namespace {
constexpr float defaultStep = 1.0f / 60.0f;
constexpr float longestStep = 0.25f; // a stall (window dragged, debugger) is not a leap in game time

std::string sizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }
} // namespace

App::App(AppOptions options) : options_(std::move(options)) {}

float App::idleWait(const Scene& scene) {
    const double next = scene.nextScheduledAt();
    if (!std::isfinite(next) || Time::scale() <= 0.0f) return maxIdleWait;
    const double realSeconds = (next - Time::gameClock()) / static_cast<double>(Time::scale());
    return static_cast<float>(std::clamp(realSeconds, 0.0, static_cast<double>(maxIdleWait)));
}

std::uint64_t App::shotFrame(std::uint64_t lastFrame) const {
    return options_.screenshotFrame.value_or(lastFrame);
}

int App::run(const SceneFactory& buildScene) {
    quitRequested_ = false;
    stats_ = AppStats{};
    return options_.headless ? runHeadless(buildScene) : runWindow(buildScene);
}

int App::runHeadless(const SceneFactory& buildScene) {
    const glm::ivec2 size = options_.size.x > 0 ? options_.size : defaultHeadlessSize;
    const float dt = options_.fixedDt.value_or(defaultStep);
    const bool wantShot = !options_.screenshotPath.empty();
    std::uint64_t last = options_.frames.value_or(defaultHeadlessFrames);
    if (wantShot && !options_.frames) last = std::max(last, shotFrame(last));
    const std::uint64_t shotAt = shotFrame(last);
    log("headless: " + sizeText(size.x, size.y) + ", " + std::to_string(last) + " frames");

    Screen::setSize(size.x, size.y);
    PointerTracker tracker;
    auto scene = std::make_unique<Scene>();
    DebugConsole::attach(*scene);
    if (buildScene) buildScene(*scene);

    DrawList list;
    for (std::uint64_t f = 1; f <= last && !quitRequested_; ++f) {
        std::string typed;
        if (feed_) feed_(f, *scene, tracker, typed);
        Input::setFrame(tracker.take(), std::move(typed));
        scene->step(dt);
        ++stats_.frames;
        // With no frame asked for, the shot is of the last frame, also of a run that ends itself.
        const bool endsNow = quitRequested_ && !options_.screenshotFrame;
        if (wantShot && (f == shotAt || endsNow) && !stats_.screenshotWritten) {
            headless::Offscreen target(size.x, size.y);
            buildDrawList(*scene, list);
            target.render(list);
            ++stats_.framesDrawn;
            stats_.render = target.stats();
            stats_.screenshotWritten = target.ok() && target.savePng(options_.screenshotPath);
        }
    }
    scene.reset();
    Input::reset();
    if (wantShot && !stats_.screenshotWritten) {
        log("screenshot not written: " + Log::escape(options_.screenshotPath));
        return 1;
    }
    return 0;
}

int App::runWindow(const SceneFactory& buildScene) {
    const glm::ivec2 size = options_.size.x > 0 ? options_.size : defaultWindowSize;
    const bool wantShot = !options_.screenshotPath.empty();
    std::uint64_t last = std::numeric_limits<std::uint64_t>::max();
    if (options_.frames) last = *options_.frames;
    else if (wantShot) last = options_.screenshotFrame.value_or(defaultWindowShotFrame);
    const std::uint64_t shotAt = shotFrame(last);
    // Automated runs (a frame count or a shot) never sleep: they should finish promptly.
    const bool mayIdle = !options_.frames && !wantShot;

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log(std::string("window: cannot start video: ") + SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                          size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* sdlRenderer = nullptr;
    if (window) {
        sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdlRenderer) {
        log(std::string("window: cannot open: ") + SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer, &info);
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

    // The installed backends outlive this call; they are shut down before SDL is.
    sdl::MixerAudioBackend* audio = nullptr;
    if (auto mixer = sdl::MixerAudioBackend::open()) {
        audio = mixer.get();
        AudioBackend::install(std::move(mixer));
    }
    auto shake = std::make_shared<sdl::CameraShake>();
    auto rumble = sdl::Rumble::open();
    Device::install(std::make_unique<sdl::SdlDevice>(rumble, shake));

    auto renderer = std::make_unique<sdl::SdlRenderer>(sdlRenderer);
    sdl::EventTranslator events;
    events.setSuspendListener([](bool suspended) {
        if (suspended) AudioBackend::current().pauseAll();
        else AudioBackend::current().resumeAll();
        Lifecycle::setPaused(suspended);
    });
    auto updateSizes = [&] {
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(sdlRenderer, &pw, &ph);
        events.setViewSize(ww, wh, pw, ph);
        Screen::setSize(pw, ph);
    };
    updateSizes();
    log("window: " + sizeText(size.x, size.y) + " (" + sizeText(Screen::width(), Screen::height()) + " px), " +
        info.name + (vsync ? ", vsync" : ""));

    auto scene = std::make_unique<Scene>();
    DebugConsole::attach(*scene);
    if (buildScene) buildScene(*scene);

    DrawList list, shown;
    bool haveShown = false, idle = false;
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 previous = SDL_GetPerformanceCounter();
    int code = 0;
    for (std::uint64_t f = 1; f <= last && !quitRequested_; ++f) {
        if (idle || events.suspended()) {
            const float wait = events.suspended() ? maxIdleWait : idleWait(*scene);
            const int ms = static_cast<int>(std::ceil(wait * 1000.0f));
            if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) events.handle(e);
        sdl::FrameEvents got = events.takeEvents();
        if (got.quit) break;
        for (int i = 0; i < got.consoleToggles; ++i) DebugConsole::toggle();
        updateSizes();
        if (events.suspended()) {
            // Away from the screen the game stands still, as a phone stops it: no game time
            // passes and the music does not move on to its next track.
            previous = SDL_GetPerformanceCounter();
            --f;
            continue;
        }
        if (feed_) feed_(f, *scene, events.tracker(), got.typed);
        Input::setFrame(events.takePointer(), std::move(got.typed), got.backspaces);

        const Uint64 now = SDL_GetPerformanceCounter();
        const float real = static_cast<float>(static_cast<double>(now - previous) / ticksPerSecond);
        previous = now;
        const float dt = options_.fixedDt.value_or(std::clamp(real, 0.0f, longestStep));
        shake->advance(dt);
        scene->step(dt);
        ++stats_.frames;

        buildDrawList(*scene, list);
        list.cameraPosition += shake->offset();
        const bool changed = !haveShown || got.redraw || !sameFrame(list, shown);
        const bool shotNow = wantShot && f == shotAt;
        bool presentedWithVsync = false;
        if ((changed && !events.suspended()) || shotNow) {
            renderer->render(list);
            ++stats_.framesDrawn;
            if (shotNow) {
                stats_.screenshotWritten = sdl::saveRendererPng(sdlRenderer, options_.screenshotPath);
                if (!stats_.screenshotWritten) code = 1;
            }
            SDL_RenderPresent(sdlRenderer);
            std::swap(list, shown);
            haveShown = true;
            presentedWithVsync = vsync;
        }
        // Keep to about 60 frames a second when no display paced this one (not drawn, or no
        // vsync): a still finger or a routine that is due must not spin a core.
        if (mayIdle && !presentedWithVsync) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
            if (spent < defaultStep) SDL_Delay(static_cast<Uint32>((defaultStep - spent) * 1000.0));
        }
        idle = mayIdle && !changed && !got.activity && !events.tracker().held();
    }
    stats_.render = renderer->stats();
    log("window: " + std::to_string(stats_.frames) + " frames, " + std::to_string(stats_.framesDrawn) + " drawn");

    scene.reset(); // components stop their sounds while the mixer is still open
    Input::reset();
    renderer.reset();
    // Still ours unless someone installed another backend (which destroyed ours).
    if (audio && &AudioBackend::current() == audio) audio->shutdown();
    rumble->close();
    SDL_DestroyRenderer(sdlRenderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    if (wantShot && !stats_.screenshotWritten) {
        log("screenshot not written: " + Log::escape(options_.screenshotPath));
        code = 1;
    }
    return code;
}

} // namespace eng
