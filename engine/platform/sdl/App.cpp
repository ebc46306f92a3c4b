#include "engine/platform/sdl/App.hpp"

#include "engine/audio/AudioBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/DebugConsole.hpp"
#include "engine/platform/FrameCompare.hpp"
#include "engine/platform/Lifecycle.hpp"
#include "engine/platform/headless/Offscreen.hpp"
#include "engine/platform/sdl/EventTranslator.hpp"
// The browser's sound goes through its mixer library; the desktop mixes its own on the device.
#ifdef __EMSCRIPTEN__
#include "engine/platform/sdl/MixerAudio.hpp"
using SoundBackend = eng::sdl::MixerAudioBackend;
#else
#include "engine/platform/sdl/DeviceAudio.hpp"
using SoundBackend = eng::sdl::DeviceAudioBackend;
#endif
#include "engine/platform/sdl/Screenshot.hpp"
#include "engine/platform/sdl/SdlDevice.hpp"
#include "engine/platform/sdl/SdlRenderer.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/ArtPrefetch.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Drawable.hpp"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/Browser.hpp"
#endif

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

namespace eng {
namespace {
constexpr float defaultStep = 1.0f / 60.0f;
constexpr float longestStep = 0.25f; // a stall (window dragged, debugger) is not a leap in game time

std::string sizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

bool wantsPainter(WindowDrawer drawer) {
#ifdef __EMSCRIPTEN__
    (void)drawer;
    return false; // the page's canvas is drawn through GLES
#else
    if (drawer != WindowDrawer::Auto) return drawer == WindowDrawer::Painter;
    const char* asked = SDL_getenv("SDL_RENDER_DRIVER");
    return !asked || !*asked || std::string_view(asked) == "software";
#endif
}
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
    window_.reset();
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

    DrawList list, shown;
    bool haveShown = false;
    std::unique_ptr<headless::Offscreen> kept;
    if (options_.redraw != HeadlessRedraw::ShotOnly) kept = std::make_unique<headless::Offscreen>(size.x, size.y);
    for (std::uint64_t f = 1; f <= last && !quitRequested_; ++f) {
        std::string typed;
        if (feed_) feed_(f, *scene, tracker, typed);
        Input::setFrame(tracker.take(), std::move(typed));
        scene->step(dt);
        ++stats_.frames;
        if (kept) {
            buildDrawList(*scene, list);
            if (options_.redraw == HeadlessRedraw::Whole) {
                // As a window drew before drawing on change: every frame that differs, whole.
                if (!haveShown || !sameFrame(list, shown)) {
                    kept->render(list);
                    ++stats_.framesDrawn;
                }
                std::swap(list, shown);
                haveShown = true;
            } else if (kept->renderChanged(list)) {
                ++stats_.framesDrawn;
            }
            stats_.render = kept->stats();
        }
        // With no frame asked for, the shot is of the last frame, also of a run that ends itself.
        const bool endsNow = quitRequested_ && !options_.screenshotFrame;
        if (wantShot && (f == shotAt || endsNow) && !stats_.screenshotWritten) {
            if (kept) {
                stats_.screenshotWritten = kept->ok() && kept->savePng(options_.screenshotPath);
                continue;
            }
            headless::Offscreen target(size.x, size.y);
            buildDrawList(*scene, list);
            target.render(list);
            ++stats_.framesDrawn;
            stats_.render = target.stats();
            stats_.screenshotWritten = target.ok() && target.savePng(options_.screenshotPath);
        }
    }
    kept.reset();
    scene.reset();
    Input::reset();
    if (wantShot && !stats_.screenshotWritten) {
        log("screenshot not written: " + Log::escape(options_.screenshotPath));
        return 1;
    }
    return 0;
}

// Everything a window run keeps between frames.
struct App::Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr; // null: painted on the window's own surface
    SDL_Surface* surface = nullptr;      // that surface, fetched again whenever SDL replaces it
    int surfaceW = 0, surfaceH = 0;
    bool showFailed = false;
    bool vsync = false;
    bool wantShot = false;
    bool mayIdle = false;
    std::uint64_t last = 0, shotAt = 0;
    std::uint64_t frame = 0; // frames stepped so far
    SoundBackend* audio = nullptr;
    std::shared_ptr<sdl::CameraShake> shake;
    std::shared_ptr<sdl::Rumble> rumble;
    std::unique_ptr<sdl::SdlRenderer> renderer;
    sdl::EventTranslator events;
    std::unique_ptr<Scene> scene;
    DrawList list, shown;
    bool haveShown = false, ended = false;
    double ticksPerSecond = 1.0;
    Uint64 previous = 0;
    int code = 0;
    struct FrameWork {
        std::uint64_t frame = 0;
        float seconds = 0.0f; // sleeps excluded
        bool drawn = false;   // drew and showed a picture
    };
    std::vector<FrameWork> work; // of each stepped frame
    // The longest frame's work and the longest game step in one (logic and sound, no drawing),
    // with their frame numbers: the closing lines name them, so a slow frame can be found again.
    float longestStep = 0.0f;
    std::uint64_t longestStepFrame = 0;
    Uint64 lastPresent = 0, calmSince = 0;
    std::uint64_t lastPresentFrame = 0;
};

Scene* App::windowScene() { return window_ ? window_->scene.get() : nullptr; }

bool App::awaitArt(float seconds) { return window_ && window_->renderer && window_->renderer->awaitArt(seconds); }

App::~App() {
    if (window_) closeWindow();
}

int App::runWindow(const SceneFactory& buildScene) {
#ifdef __EMSCRIPTEN__
    // The page calls the frames from now on; the window stays open when this returns.
    if (!openWindow(buildScene)) return closeWindow();
    web::runFrames(*this);
    return 0;
#endif
    if (openWindow(buildScene)) {
        for (;;) {
            const FrameResult r = stepWindow();
            if (!r.more) break;
            if (r.artPending) awaitArt(defaultStep);
            else if (r.pace > 0.0f) SDL_Delay(static_cast<Uint32>(r.pace * 1000.0f));
            const int ms = static_cast<int>(std::ceil(r.mayWait * 1000.0f));
            if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
        }
    }
    return closeWindow();
}

bool App::openWindow(const SceneFactory& buildScene) {
    quitRequested_ = false;
    stats_ = AppStats{};
    window_ = std::make_unique<Window>();
    Window& w = *window_;
    const glm::ivec2 size = options_.size.x > 0 ? options_.size : defaultWindowSize;
    w.wantShot = !options_.screenshotPath.empty();
    w.last = std::numeric_limits<std::uint64_t>::max();
    if (options_.frames) w.last = *options_.frames;
    else if (w.wantShot) w.last = options_.screenshotFrame.value_or(defaultWindowShotFrame);
    w.shotAt = shotFrame(w.last);
    // Automated runs (a frame count or a shot) never sleep: they should finish promptly.
    w.mayIdle = !options_.frames && !w.wantShot;

    // A phone's Back key is the game's to handle (it closes popups); left to the system it
    // would end the app mid-level.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log(std::string("window: cannot start video: ") + SDL_GetError());
        window_.reset();
        return false;
    }
    w.window = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // Our painter draws only what changed straight into the window's pixels and presents only
    // those rects; SDL's renderer (a GPU, or its software one) redraws into a texture it then
    // copies and presents whole.
    std::string drawerName = "painter";
    if (w.window && wantsPainter(options_.drawer)) {
        // Left to itself SDL may back a window's surface by a texture of a GPU renderer, copied
        // and presented whole every frame (on a CPU-rasterised GL, most of a frame's cost);
        // the display's own image takes just the rects drawn. The environment can still ask.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        w.surface = SDL_GetWindowSurface(w.window);
        if (!sdl::SdlRenderer::paintable(w.surface)) {
            log(std::string("window: its surface cannot be painted on (") +
                (w.surface ? SDL_GetPixelFormatName(w.surface->format->format) : SDL_GetError()) + "); using SDL's renderer");
            w.surface = nullptr;
        }
    }
    if (w.window && !w.surface) {
        w.sdlRenderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!w.sdlRenderer) w.sdlRenderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!w.sdlRenderer && !w.surface) {
        log(std::string("window: cannot open: ") + SDL_GetError());
        if (w.window) SDL_DestroyWindow(w.window);
        SDL_Quit();
        window_.reset();
        return false;
    }
    if (w.sdlRenderer) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(w.sdlRenderer, &info);
        w.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        drawerName = std::string("SDL renderer ") + (info.name ? info.name : "?");
    } else {
        drawerName += std::string(" on the window surface (") + SDL_GetPixelFormatName(w.surface->format->format) + ")";
        w.surfaceW = w.surface->w;
        w.surfaceH = w.surface->h;
    }

    // The installed backends outlive this call; they are shut down before SDL is.
    if (auto sound = SoundBackend::open()) {
        w.audio = sound.get();
        AudioBackend::install(std::move(sound));
    }
    w.shake = std::make_shared<sdl::CameraShake>();
    w.rumble = sdl::Rumble::open();
    Device::install(std::make_unique<sdl::SdlDevice>(w.rumble, w.shake));

    if (w.sdlRenderer) w.renderer = std::make_unique<sdl::SdlRenderer>(w.sdlRenderer);
    else w.renderer = std::make_unique<sdl::SdlRenderer>(w.surface);
    // A window keeps rasterised art on disk, so the next start shows its first frame sooner.
    w.renderer->setArtCache(sdl::ArtCache(options_.artCache.value_or(sdl::ArtCache::defaultFolder())));
    // A frame does not wait for art made on the workers: the window keeps its last picture
    // meanwhile (see stepWindow). The game may ask for a level's art ahead of time.
    w.renderer->setWaitForArt(false);
    ArtPrefetch::install([renderer = w.renderer.get()](const DrawList& list) { renderer->prefetch(list); });
    w.events.setSuspendListener([](bool suspended) {
        if (suspended) {
            // A phone may end a backgrounded app without a word: what the store is still
            // writing reaches the disk before the game goes away.
            Prefs::store().flush();
            AudioBackend::current().pauseAll();
        } else {
            AudioBackend::current().resumeAll();
        }
        Lifecycle::setPaused(suspended);
    });
#ifdef __EMSCRIPTEN__
    // A browser stops calling frames while its tab is hidden, so going away and coming back
    // are handled the moment they happen (sound paused, listeners told), not at a next frame.
    SDL_SetEventFilter(
        [](void* events, SDL_Event* e) -> int {
            if (e->type != SDL_WINDOWEVENT ||
                (e->window.event != SDL_WINDOWEVENT_HIDDEN && e->window.event != SDL_WINDOWEVENT_SHOWN))
                return 1;
            static_cast<sdl::EventTranslator*>(events)->handle(*e);
            return 0;
        },
        &w.events);
#endif
    updateWindowSizes(w);
    log("window: " + sizeText(size.x, size.y) + " (" + sizeText(Screen::width(), Screen::height()) + " px), " + drawerName +
        (w.vsync ? ", vsync" : ""));

    w.scene = std::make_unique<Scene>();
    DebugConsole::attach(*w.scene);
    if (buildScene) buildScene(*w.scene);
    w.ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    w.previous = SDL_GetPerformanceCounter();
    return true;
}

void App::updateWindowSizes(Window& w) {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(w.window, &ww, &wh);
    if (w.sdlRenderer) {
        SDL_GetRendererOutputSize(w.sdlRenderer, &pw, &ph);
    } else {
        // A resized window gets a new surface (its old one is freed): fetched again here, and
        // the next frame is drawn whole onto it.
        SDL_Surface* now = SDL_GetWindowSurface(w.window);
        if (now != w.surface || (now && (now->w != w.surfaceW || now->h != w.surfaceH))) {
            w.surface = sdl::SdlRenderer::paintable(now) ? now : nullptr;
            w.renderer->setSurface(w.surface);
            if (w.surface) {
                w.surfaceW = w.surface->w;
                w.surfaceH = w.surface->h;
            }
        }
        if (w.surface) {
            pw = w.surface->w;
            ph = w.surface->h;
        }
    }
    w.events.setViewSize(ww, wh, pw, ph);
    Screen::setSize(pw, ph);
}

FrameResult App::stepWindow() {
    FrameResult r;
    if (!window_ || window_->ended) {
        r.more = false;
        return r;
    }
    Window& w = *window_;
    if (w.frame >= w.last || quitRequested_) {
        w.ended = true;
        r.more = false;
        return r;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) w.events.handle(e);
    sdl::FrameEvents got = w.events.takeEvents();
    if (got.quit) {
        w.ended = true;
        r.more = false;
        return r;
    }
    for (int i = 0; i < got.consoleToggles; ++i) DebugConsole::toggle();
    for (int i = 0; i < got.backPresses; ++i) Input::pressBack();
    if (got.lowMemory) {
        // A phone short of memory stops the biggest apps first: art not on screen goes now
        // (it comes back from the art cache when shown again), and what malloc keeps free.
        const std::size_t before = w.renderer->stats().cachedBytes;
        const std::size_t dropped = w.renderer->releaseUnused();
#ifdef __GLIBC__
        malloc_trim(0);
#endif
        log("memory: the system is short of memory; " + std::to_string(dropped) + " textures (" +
            std::to_string((before - w.renderer->stats().cachedBytes) >> 10) + " KiB) not on screen released");
    }
    updateWindowSizes(w);
    if (w.events.suspended()) {
        // Away from the screen the game stands still, as a phone stops it: no game time
        // passes and the music does not move on to its next track.
        w.previous = SDL_GetPerformanceCounter();
        r.mayWait = maxIdleWait;
        return r;
    }
    const Uint64 began = SDL_GetPerformanceCounter();
    const std::uint64_t f = ++w.frame;
    if (feed_) feed_(f, *w.scene, w.events.tracker(), got.typed);
    Input::setFrame(w.events.takePointer(), std::move(got.typed), got.backspaces);

    const Uint64 now = SDL_GetPerformanceCounter();
    const float real = static_cast<float>(static_cast<double>(now - w.previous) / w.ticksPerSecond);
    w.previous = now;
    const float dt = options_.fixedDt.value_or(std::clamp(real, 0.0f, longestStep));
    w.shake->advance(dt);
    w.scene->step(dt);
    if (const auto step = static_cast<float>(static_cast<double>(SDL_GetPerformanceCounter() - now) / w.ticksPerSecond);
        step > w.longestStep) {
        w.longestStep = step;
        w.longestStepFrame = f;
    }
    ++stats_.frames;
    r.stepped = true;

    buildDrawList(*w.scene, w.list);
    w.list.cameraPosition += w.shake->offset();
    const bool changed = !w.haveShown || got.redraw || !sameFrame(w.list, w.shown);
    const bool shotNow = w.wantShot && f == w.shotAt;
    if (changed || shotNow) {
        // A shot reads the whole output, and an exposed window has lost it: both copy it all.
        if (got.redraw || shotNow) w.renderer->forget();
        // A frame waits for its art only when its picture is wanted now: a screenshot, or the
        // last frame of a run that has shown nothing yet (the workers and this thread then make
        // it together). Any other frame keeps the last picture, the loop waiting for the workers.
        w.renderer->setWaitForArt(shotNow || (stats_.framesDrawn == 0 && f >= w.last));
        // Compared, and replaced by this frame's list below: what the last one holds must not
        // keep a gone level's art alive while this frame makes the next level's.
        w.shown.items.clear();
        const bool drew = w.renderer->renderChanged(w.list);
        w.renderer->setWaitForArt(false);
        if (shotNow) {
            stats_.screenshotWritten = w.sdlRenderer ? sdl::saveRendererPng(w.sdlRenderer, options_.screenshotPath)
                                                     : sdl::saveSurfacePng(w.surface, options_.screenshotPath);
            if (!stats_.screenshotWritten) w.code = 1;
        }
        // A frame still waiting for its art is not what the window shows: the next one
        // compares against the last picture really drawn, and tries again.
        if (!w.renderer->artPending()) {
            std::swap(w.list, w.shown);
            w.haveShown = true;
        } else {
            r.artPending = true;
            if (!drew) ++stats_.framesHeld;
        }
        if (drew) {
            ++stats_.framesDrawn;
            if (w.sdlRenderer) {
                SDL_RenderPresent(w.sdlRenderer);
            } else {
                // Only the rects drawn go to the screen.
                const std::vector<SDL_Rect>& rects = w.renderer->damage();
                if (SDL_UpdateWindowSurfaceRects(w.window, rects.data(), static_cast<int>(rects.size())) != 0 && !w.showFailed) {
                    log(std::string("window: cannot show the frame: ") + SDL_GetError());
                    w.showFailed = true; // said once; a broken display would say it every frame
                }
            }
            r.drawn = true;
        }
        if (drew && stats_.framesDrawn == 1) {
            // Wall-clock microseconds, so a launcher can time launch to first frame shown.
            const auto epoch = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::system_clock::now().time_since_epoch());
            log("window: first frame shown at epoch_us=" + std::to_string(epoch.count()));
        }
    }
    // Keep to about 60 frames a second when no display paced this one: a still finger or a
    // routine that is due must not spin a core. A display paces only if presenting really
    // waited for it: some renderers claim vsync and return at once.
    const Uint64 end = SDL_GetPerformanceCounter();
    const double spent = static_cast<double>(end - now) / w.ticksPerSecond;
    const double sinceLast = w.lastPresent ? static_cast<double>(end - w.lastPresent) / w.ticksPerSecond : 0.0;
    if (r.drawn) {
        r.presentedWithVsync = w.vsync && w.lastPresentFrame + 1 == f && sinceLast >= 0.75 * defaultStep &&
                               spent >= 0.5 * defaultStep;
        w.lastPresent = end;
        w.lastPresentFrame = f;
    }
    // Touches still queued for the coming frames (two taps inside one long frame) keep it awake too.
    const bool touched = got.activity || w.events.tracker().held() || w.events.tracker().waiting();
    if (touched || !w.calmSince) w.calmSince = now;
    const bool calm = static_cast<double>(now - w.calmSince) / w.ticksPerSecond >= calmAfter;
    if (w.mayIdle && !calm && !r.presentedWithVsync) r.pace = static_cast<float>(std::max(0.0, defaultStep - spent));
    const bool idle = w.mayIdle && !changed && !touched;
    // An idle window may then sleep until its next timed work, or an event, comes; a calm
    // one until its next slower frame, or an event.
    if (idle) r.mayWait = idleWait(*w.scene);
    if (w.mayIdle && calm) r.mayWait = std::max(r.mayWait, static_cast<float>(std::max(0.0, calmStep - spent)));
    w.work.push_back({f, static_cast<float>(static_cast<double>(SDL_GetPerformanceCounter() - began) / w.ticksPerSecond), r.drawn});
    if (f >= w.last || quitRequested_) w.ended = true;
    r.more = !w.ended;
    return r;
}

int App::closeWindow() {
    if (!window_) return 1; // never opened; openWindow logged why
    Window& w = *window_;
    stats_.render = w.renderer->stats();
    log("window: " + std::to_string(stats_.frames) + " frames, " + std::to_string(stats_.framesDrawn) + " drawn, " +
        std::to_string(stats_.render.cachedTextures) + " textures (" + std::to_string(stats_.render.cachedBytes >> 20) +
        " MiB) kept at the end, at most " + std::to_string(stats_.render.mostCachedBytes >> 20) + " MiB at once, " +
        std::to_string(stats_.framesHeld) + " held while their art was made");
    // Every stepped frame, and those that showed a picture: a frame with nothing new to show
    // draws nothing and costs next to nothing, so the two medians differ a lot.
    auto ms = [](float s) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(s) * 1000.0);
        return std::string(text);
    };
    auto spread = [&](bool drawnOnly, const char* what) {
        std::vector<float> t;
        for (const Window::FrameWork& k : w.work)
            if (k.drawn || !drawnOnly) t.push_back(k.seconds);
        if (t.empty()) return;
        std::sort(t.begin(), t.end());
        const float median = t[t.size() / 2];
        // The one longest frame may be the machine's (a thread that lost its core); the frame
        // a thousandth of them are longer than says what the game itself costs at its worst.
        const float tail = t[std::min(t.size() - 1, t.size() * 999 / 1000)];
        log(std::string("window: ") + what + " median " + ms(median) + " ms, longest " + ms(t.back()) + " ms, 99.9% within " + ms(tail) +
            " ms");
    };
    spread(false, "frame work");
    spread(true, "drawn frame work");
    if (!w.work.empty()) {
        const auto longest = std::max_element(w.work.begin(), w.work.end(), [](const auto& a, const auto& b) { return a.seconds < b.seconds; });
        log("window: the longest frame was frame " + std::to_string(longest->frame) + "; the game's own step took at most " +
            ms(w.longestStep) + " ms (frame " + std::to_string(w.longestStepFrame) + ")");
    }

    SDL_SetEventFilter(nullptr, nullptr);
    ArtPrefetch::install({}); // before the renderer it reaches goes
    w.scene.reset(); // components stop their sounds while the device is still open
    Input::reset();
    w.renderer.reset();
    // Still ours unless someone installed another backend (which destroyed ours).
    if (w.audio && &AudioBackend::current() == w.audio) w.audio->shutdown();
    w.rumble->close();
    if (w.sdlRenderer) SDL_DestroyRenderer(w.sdlRenderer);
    SDL_DestroyWindow(w.window); // frees its surface too
    SDL_Quit();
    int code = w.code;
    if (w.wantShot && !stats_.screenshotWritten) {
        log("screenshot not written: " + Log::escape(options_.screenshotPath));
        code = 1;
    }
    window_.reset();
    return code;
}

} // namespace eng
