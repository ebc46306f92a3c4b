// Snapfit's executable: reads the command line, sets up the engine's services and runs
// the scene in a window or headless.
#include "engine/assets/AssetCache.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/platform/Config.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/Monkey.hpp"
#include "engine/platform/ScriptPlayer.hpp"
#include "engine/prefs/Prefs.hpp"
#include "wiring/GameApp.hpp"
#include "game/LevelList.hpp"
#include "engine/platform/sdl/App.hpp"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/Browser.hpp"
#endif

#include <CLI/CLI.hpp>
#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int badArguments = 2;

// "WxH" with both sides from 16 to 8192 pixels.
std::optional<glm::ivec2> parseSize(const std::string& text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 == text.size()) return std::nullopt;
    auto number = [](const std::string& s) -> std::optional<int> {
        if (s.empty() || s.size() > 5 || !std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); }))
            return std::nullopt;
        const int v = std::stoi(s);
        if (v < 16 || v > 8192) return std::nullopt;
        return v;
    };
    const auto w = number(text.substr(0, x)), h = number(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return glm::ivec2(*w, *h);
}

// Assets beside the executable when they are there (an installed game), else the source tree's.
std::string defaultDataDir() {
    if (char* base = SDL_GetBasePath()) {
        const fs::path beside = fs::path(base) / "assets";
        SDL_free(base);
        std::error_code ec;
        if (fs::is_directory(beside, ec)) return beside.string();
    }
    return SNAPFIT_SOURCE_ASSETS;
}

int fail(const std::string& message) {
    std::cerr << "snapfit: " << message << "\n";
    return badArguments;
}

// The command line's own complaints quote what was typed; escaped like the log, so a value
// cannot put control sequences on the terminal.
int parseCommandLine(CLI::App& cli, int argc, char** argv) {
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return cli.exit(e); // --help
        std::ostringstream out, err;
        const int code = cli.exit(e, out, err);
        for (auto [text, stream] : {std::pair{out.str(), &std::cout}, std::pair{err.str(), &std::cerr}}) {
            std::istringstream lines(text);
            for (std::string line; std::getline(lines, line);) *stream << eng::Log::escape(line) << "\n";
        }
        return code == 0 ? badArguments : code;
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Pictures are big buffers that come and go with their level. By default the allocator
    // raises its threshold for giving memory its own mapping to the size of each big block
    // freed, so from the first level switch on pictures land in the heap, and what a gone
    // level leaves there is kept by the process. A fixed threshold maps them and returns them.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    CLI::App cli{"Snapfit, a picture puzzle game: drag each missing part onto its spot."};
    cli.set_help_flag("-h,--help", "Show every option and exit");

    eng::AppOptions options;
    std::uint64_t frames = 0, atFrame = 0, seed = 0;
    float fixedDt = 0.0f;
    std::string prefsDir, logFile, dataDir, configFile, sizeText, scriptFile;
    bool autoplay = false;
    int startLevel = 0;

    cli.add_flag("--headless", options.headless, "Run without a window or audio device, at a fixed step");
    auto* framesOpt = cli.add_option("--frames", frames,
                                     "Stop after N frames (default: until closed; headless: " +
                                         std::to_string(eng::App::defaultHeadlessFrames) + ")")
                          ->check(CLI::Range(std::uint64_t{1}, std::uint64_t{1} << 40));
    auto* dtOpt = cli.add_option("--fixed-dt", fixedDt, "Step the game by S seconds every frame (headless default 1/60)")
                      ->check(CLI::Validator(
                          [](const std::string& text) -> std::string {
                              // NaN passes any range test; only a finite step in range will do.
                              float v = 0.0f;
                              if (!CLI::detail::lexical_cast(text, v) || !std::isfinite(v) || v < 0.0001f || v > 1.0f)
                                  return "expected seconds from 0.0001 to 1, got " + text;
                              return {};
                          },
                          "SECONDS"));
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random numbers (headless default 1)");
    cli.add_option("--prefs", prefsDir, "Folder of the preference store");
    cli.add_option("--log", logFile, "Also write every debug-log line to FILE");
    auto* dataOpt = cli.add_option("--data", dataDir, "Assets folder (default: assets/ beside the executable, else the source tree's)")
                        ->check(CLI::ExistingDirectory);
    auto* shotOpt = cli.add_option("--screenshot", options.screenshotPath, "Write the frame shown to FILE.png");
    auto* atOpt = cli.add_option("--at-frame", atFrame, "Frame of the screenshot (default: the last frame; in an open-ended window, " +
                                                            std::to_string(eng::App::defaultWindowShotFrame) + ")")
                      ->check(CLI::Range(std::uint64_t{1}, std::uint64_t{1} << 40))
                      ->needs(shotOpt);
    std::string artCache;
    auto* artCacheOpt = cli.add_option("--art-cache", artCache,
                                       "Folder where a window keeps rasterised art between runs (default: the user's cache "
                                       "folder; \"\" for none)");
    std::string redraw;
    cli.add_option("--redraw", redraw,
                   "Headless: draw every frame as a window does, whole or only what changed (the same pictures)")
        ->check(CLI::IsMember({"whole", "changes"}));
    std::string drawer;
    cli.add_option("--drawer", drawer,
                   "What draws a window: painter (our own, on the window's surface) or sdl (SDL's renderer; also "
                   "chosen when SDL_RENDER_DRIVER names one other than software)")
        ->check(CLI::IsMember({"painter", "sdl"}));
    auto* sizeOpt = cli.add_option("--size", sizeText, "Screen size WxH in pixels (headless default 1080x1920, window 540x960)");
    bool offline = false, online = false;
    auto* offlineOpt = cli.add_flag("--offline", offline, "Report no internet connection");
    auto* onlineOpt = cli.add_flag("--online", online, "Report an internet connection");
    offlineOpt->excludes(onlineOpt);
    auto* configOpt = cli.add_option("--config", configFile, "Deployment settings file (default: config/deploy.json in the assets)")
                          ->check(CLI::ExistingFile);
    auto* autoplayOpt = cli.add_flag("--autoplay", autoplay, "Play every level from its walkthrough");
    auto* scriptOpt = cli.add_option("--script", scriptFile, "Play scripted input from FILE (JSON Lines)")->check(CLI::ExistingFile);
    scriptOpt->excludes(autoplayOpt);
    std::uint64_t monkeySeed = 0, monkeyEvents = 500;
    auto* monkeyOpt = cli.add_option("--monkey", monkeySeed, "Play random input from SEED (touches, drags, taps on every node, text, "
                                                             "backgrounding) and check the game's state at the end");
    auto* eventsOpt = cli.add_option("--events", monkeyEvents, "How many random events --monkey plays (default 500)")
                          ->check(CLI::Range(std::uint64_t{1}, std::uint64_t{10'000'000}))
                          ->needs(monkeyOpt);
    (void)eventsOpt;
    monkeyOpt->excludes(autoplayOpt)->excludes(scriptOpt);
    // Its range is the levels the assets hold, known once --data is read.
    auto* levelOpt = cli.add_option("--level", startLevel, "Start at level N (stored as the reached level)");

    if (const int code = parseCommandLine(cli, argc, argv); code >= 0) return code;

    if (*framesOpt) options.frames = frames;
    if (*artCacheOpt) options.artCache = fs::path(artCache);
    if (redraw == "whole") options.redraw = eng::HeadlessRedraw::Whole;
    if (redraw == "changes") options.redraw = eng::HeadlessRedraw::Changes;
    if (drawer == "painter") options.drawer = eng::WindowDrawer::Painter;
    if (drawer == "sdl") options.drawer = eng::WindowDrawer::SdlRenderer;
    if (*dtOpt) options.fixedDt = fixedDt;
    if (*atOpt) options.screenshotFrame = atFrame;
    if (*sizeOpt) {
        const auto size = parseSize(sizeText);
        if (!size) return fail("--size: expected WxH with each side from 16 to 8192, got \"" + eng::Log::escape(sizeText) + "\"");
        options.size = *size;
    }
    if (*shotOpt) {
        std::string ext = fs::path(options.screenshotPath).extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext != ".png") return fail("--screenshot: the file must end in .png, got \"" + eng::Log::escape(options.screenshotPath) + "\"");
        std::error_code ec;
        const fs::path folder = fs::absolute(options.screenshotPath, ec).parent_path();
        if (!fs::is_directory(folder, ec)) return fail("--screenshot: no such folder: " + eng::Log::escape(folder.string()));
    }
    if (options.screenshotFrame && options.frames && *options.screenshotFrame > *options.frames)
        return fail("--at-frame " + std::to_string(*options.screenshotFrame) + " is after the last frame (--frames " +
                    std::to_string(*options.frames) + ")");

    if (!logFile.empty() && !eng::Log::openFile(logFile)) return fail("--log: cannot write " + eng::Log::escape(logFile));

    // Headless runs repeat exactly for the same arguments; a window plays a new game each time.
    eng::Random::seed(*seedOpt ? seed : options.headless ? 1 : std::random_device{}());
    if (online) eng::Device::setOnlineOverride(1);
    if (offline) eng::Device::setOnlineOverride(0);

    if (!*dataOpt) dataDir = defaultDataDir();
    const std::string deploy = *configOpt ? configFile : (fs::path(dataDir) / "config" / "deploy.json").string();
    std::error_code ec;
    if (*configOpt || fs::exists(deploy, ec)) {
        if (!eng::Config::load(deploy)) return fail("--config: cannot read " + eng::Log::escape(deploy));
    } else {
        eng::log("config: no " + eng::Log::escape(deploy) + "; every setting takes its default");
    }
    eng::log("data: " + eng::Log::escape(dataDir));
    // Opening is not writing (a full disk, /dev/full): the first line tells.
    if (!logFile.empty() && !eng::Log::fileWritable()) return fail("--log: cannot write " + eng::Log::escape(logFile));
    eng::Assets::setRoot(dataDir);
    if (*levelOpt) {
        const int last = snapfit::lastLevel();
        if (startLevel < 1 || startLevel > last)
            return fail("--level " + std::to_string(startLevel) +
                        (last < 1 ? ": the assets hold no levels" : ": the levels are 1 to " + std::to_string(last)));
    }
    eng::Device::setApplicationId(eng::Config::getString("/applicationId", "com.snapfit.puzzle"));
    eng::Device::setAllowedSchemes(eng::Config::getStrings("/allowedLinkSchemes", {"https"}));

    const fs::path prefsFolder = prefsDir.empty() ? eng::Prefs::defaultFolder() : fs::path(prefsDir);
#ifdef __EMSCRIPTEN__
    eng::PrefsFileSystem& storeFiles = eng::web::storeFiles(); // written through to IndexedDB
#else
    eng::PrefsFileSystem& storeFiles = eng::PrefsFileSystem::real();
#endif
    if (!eng::Prefs::open(prefsFolder, storeFiles)) eng::log("prefs: the store in " + eng::Log::escape(prefsFolder.string()) + " cannot be used (see above); progress is kept for this run only");
#ifndef __EMSCRIPTEN__
    // A change (a level reached, a counter) never holds a frame while the disk syncs; the
    // browser's store writes through to IndexedDB on its own and has no threads.
    eng::Prefs::store().writeInBackground();
#endif
    if (!eng::Localization::shared().loadFile((fs::path(dataDir) / "l10n" / "terms.csv").string()))
        eng::log("no translations found; texts show their terms");
    if (*levelOpt) snapfit::startAtLevel(startLevel);

    snapfit::installScriptTargets();
    // Static: in a browser the frames run on after main() returns, and use these.
    static eng::ScriptPlayer script;
    static snapfit::Autoplay demo;
    static eng::Monkey monkey(monkeySeed, monkeyEvents);
    static std::string monkeyFault;
    if (*scriptOpt) {
        std::string error;
        if (!script.loadFile(scriptFile, error)) return fail("--script: " + error);
    }
    const bool headlessToTheEnd = options.headless && !*framesOpt;
    // Until the input ends: a script's end is known (its frames are bounded), the demo says when.
    if (*scriptOpt && headlessToTheEnd) options.frames = script.endFrame() + 61;
    if (autoplay && headlessToTheEnd) options.frames = std::uint64_t{1} << 40;
    if (*monkeyOpt && headlessToTheEnd) options.frames = eng::Monkey::mostFrames(monkeyEvents);
    static eng::App app(options);
    if (*scriptOpt) {
        app.setInputFeed([headlessToTheEnd](std::uint64_t frame, eng::Scene& scene, eng::PointerTracker& pointer,
                                                    std::string& typed) {
            script.apply(frame, scene, pointer, typed);
            // A second after the last scripted event, a headless run has shown what it had to.
            if (headlessToTheEnd && frame > script.endFrame() + 60) eng::App::quit();
        });
    } else if (*monkeyOpt) {
        app.setInputFeed([headlessToTheEnd](std::uint64_t frame, eng::Scene& scene, eng::PointerTracker& pointer,
                                            std::string& typed) {
            if (monkey.done()) {
                // Checked once the last event is over and its frame has run.
                if (monkeyFault.empty()) monkeyFault = snapfit::checkGameState();
                eng::log("monkey: " + std::to_string(monkey.eventsPlayed()) + " events in " + std::to_string(frame) +
                         " frames" + (monkeyFault.empty() ? "; the game is sound" : "; FAULT: " + monkeyFault));
                if (monkeyFault.empty()) monkeyFault = "-"; // reported
                if (headlessToTheEnd) eng::App::quit();
                return;
            }
            monkey.feed(frame, scene, pointer, typed);
        });
    } else if (autoplay) {
        // A run given a frame count also ends when the demo does (whichever comes first).
        const bool endWithDemo = headlessToTheEnd || *framesOpt;
        app.setInputFeed([endWithDemo](std::uint64_t frame, eng::Scene& scene, eng::PointerTracker& pointer,
                                       std::string& typed) {
            demo.feed(frame, scene, pointer, typed);
            if (demo.done() && endWithDemo) eng::App::quit();
        });
    }
    // Static: in a browser the scene may be built after main has returned.
    static std::string sceneError;
    static bool sceneFailed = false;
    int code = app.run([](eng::Scene& scene) {
        if (snapfit::buildGameScene(scene, &sceneError)) return;
        sceneFailed = true;
        eng::App::quit();
    });
    if (app.windowOpen()) return code; // a browser page: the game goes on in its frame callback
    eng::Prefs::close();
    const bool logWhole = eng::Log::closeFile();
    if (sceneFailed) {
        std::cerr << "snapfit: cannot load the game's scene: " << eng::Log::escape(sceneError) << "\n";
        code = 1;
    }
    if (*monkeyOpt && monkeyFault != "-") {
        std::cerr << "snapfit: --monkey: " << (monkeyFault.empty() ? "the run ended before its events did" : monkeyFault) << "\n";
        code = 1;
    }
    if (!logWhole) {
        std::cerr << "snapfit: --log: some lines could not be written to " << eng::Log::escape(logFile) << "\n";
        code = code == 0 ? 1 : code;
    }
    return code;
}
