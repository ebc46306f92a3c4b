// The SDL and headless front ends: event translation, drawing, the device, the app loop,
// and the snapfit executable itself (run as a child process). Sound is in audio_test.cpp.
#include "app/DemoScene.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/headless/Offscreen.hpp"
#include "engine/platform/sdl/App.hpp"
#include "engine/platform/sdl/ArtLoader.hpp"
#include "engine/platform/sdl/EventTranslator.hpp"
#include "engine/platform/sdl/SdlDevice.hpp"
#include "engine/platform/sdl/SdlRenderer.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/prefs/PrefsFileSystem.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/render/SpriteRenderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

// Exercises the engine's front ends from the outside in: child-process runs judged by exit code
// and output, hand-built SDL events fed to a translator, draw lists rendered to an offscreen
// target and compared by pixel, then app runs under SDL's dummy drivers. Files go under one folder
// per process, so tests that need a clean start remove their own subfolder first. Expected
// positions count y from the bottom, while SDL surfaces store the top row first; the image helper
// does the flip. Time, Log, Device, Prefs and the environment are process-wide, so fixtures and
// tests set what they rely on before using it.
extern char** environ;

using namespace eng;
namespace fs = std::filesystem;

namespace {

// The static is initialised on the first call, so the folder is made once and later calls return
// the same path. The process id in the name keeps test processes running side by side out of each
// other's files. Contents stay between tests of one process, which is why several tests clear
// their own subfolder.
fs::path tempDir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("snapfit_e2e_" + std::to_string(getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// ---- the executable -------------------------------------------------------------------

struct ProcessResult {
    // Stays -1 when the child could not be started. An exit status lies in 0 to 255, so no real
    // run can report this value.
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

// Runs snapfit with no display in its environment, as on a build server.
ProcessResult runSnapfit(const std::vector<std::string>& args) {
    // Owns the strings that envp points into, so it must stay alive and unchanged until
    // posix_spawn has returned.
    std::vector<std::string> env;
    // rfind(name, 0) == 0 tests for a prefix, and the '=' in each name keeps longer variable names
    // from matching. The two SDL variables are dropped because the window tests below set them to
    // "dummy" in this process, and a child would otherwise inherit that.
    auto dropped = [](const std::string& kv) {
        for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER="})
            if (kv.rfind(name, 0) == 0) return true;
        return false;
    };
    // environ ends with a null pointer, which stops the loop.
    for (char** e = environ; *e; ++e)
        if (!dropped(*e)) env.emplace_back(*e);
    // Pointers are taken only once env is complete. Growing the vector moves its strings, and a
    // short string keeps its characters inside itself, so a pointer taken earlier could dangle.
    std::vector<char*> envp, argv;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = SNAPFIT_EXE;
    argv.push_back(exe.data());
    // posix_spawn wants writable char pointers, and args is const, so the arguments are copied
    // into strings that live as long as the call. The null pointer pushed after them ends the
    // list, as it does for envp.
    std::vector<std::string> owned = args;
    for (auto& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);

    // Every run writes to this one path and O_TRUNC empties it first, so runs must follow one
    // another. Two at once would mix or cut each other's output.
    const fs::path out = tempDir() / "run_output.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order they were added: stdout is opened on the file, then stderr is
    // made a copy of it. Sharing one open file gives both streams one offset, so neither
    // overwrites the other. In the reverse order stderr would go to the parent's stdout instead.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    ProcessResult r;
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal has no exit code, so it is given 128 plus the signal number,
        // as shells do: SIGSEGV, 11, becomes 139. A crash therefore fails a check for 0, 1 or 2
        // and names its cause.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    // Read after waitpid, when the child has ended and all it wrote is in the file.
    std::ifstream in(out);
    r.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return r;
}

// ---- pixels ---------------------------------------------------------------------------

struct Image {
    // Owned by this object. It is null when loading or converting failed; w() and h() then give 0
    // and same() gives false, but at() reads through it, so tests assert it first where a file
    // might be absent.
    SDL_Surface* s = nullptr;
    // Converts whatever format the PNG decodes to into ARGB8888, so that at() and same() deal with
    // one layout of four bytes a pixel. The decoded surface is freed here; only the converted copy
    // is kept.
    explicit Image(const fs::path& png) {
        if (SDL_Surface* loaded = IMG_Load(png.c_str())) {
            s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    // Takes a converted copy and leaves the argument with its owner. The image is thus a snapshot
    // that later drawing on the surface does not alter.
    explicit Image(SDL_Surface* surface) : s(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {}
    ~Image() { SDL_FreeSurface(s); }
    // Two copies would free the same surface twice.
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    int w() const { return s ? s->w : 0; }
    int h() const { return s ? s->h : 0; }
    // Pixel at (x, y) with y counted from the bottom, as the engine counts.
    SDL_Color at(int x, int yUp) const {
        // Flips y: in an image 1920 high, yUp 0 is row 1919, the last one stored. pitch is in
        // bytes and may exceed the width times 4, so the step between rows is pitch / 4 pixels,
        // not the width. x and yUp must lie inside the image; nothing is clamped.
        const int row = s->h - 1 - yUp;
        const Uint32 p = static_cast<const Uint32*>(s->pixels)[row * (s->pitch / 4) + x];
        return SDL_Color{static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p),
                         static_cast<Uint8>(p >> 24)};
    }
    // Takes the pixel that contains the point: x 201.7 falls in column 201.
    SDL_Color at(glm::vec2 px) const {
        return at(static_cast<int>(std::floor(px.x)), static_cast<int>(std::floor(px.y)));
    }
    bool same(const Image& o) const {
        // Rows are compared one at a time because bytes past the width, up to the pitch, are
        // padding with no set value. Alpha takes part in the comparison, unlike in near().
        if (!s || !o.s || w() != o.w() || h() != o.h()) return false;
        for (int y = 0; y < h(); ++y)
            if (std::memcmp(static_cast<const char*>(s->pixels) + y * s->pitch,
                            static_cast<const char*>(o.s->pixels) + y * o.s->pitch, static_cast<std::size_t>(w()) * 4) != 0)
                return false;
        return true;
    }
};

// Compares red, green and blue, and leaves alpha out. The wanted channels run from 0 to 1 and are
// rounded to bytes first: 0.5 becomes 127.5 and then 128, so with the default tolerance 125 to 131
// pass.
bool near(SDL_Color got, const Color& want, int tolerance = 3) {
    auto ch = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    return std::abs(got.r - ch(want.r)) <= tolerance && std::abs(got.g - ch(want.g)) <= tolerance &&
           std::abs(got.b - ch(want.b)) <= tolerance;
}

std::string describe(SDL_Color c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// Throws for an unknown name, so renaming a box in the demo fails the test that looks it up rather
// than comparing with some other box's colour.
const demo::Box& box(const char* name) {
    for (const auto& b : demo::boxes())
        if (std::string(b.name) == name) return b;
    throw std::runtime_error(name);
}

// Where the camera math puts a world point on a screen of w x h pixels.
glm::vec2 worldToPixel(glm::vec2 world, int w, int h) {
    // Sets the process-wide screen size and leaves it set, because the camera's mapping depends on
    // it. The camera keeps its default position and zoom, so the answer holds only for a picture
    // drawn with that same view.
    Screen::setSize(w, h);
    Scene scene;
    const Camera& cam = scene.createNode("cam").addComponent<Camera>();
    return cam.worldToScreen(glm::vec3(world, 0.0f));
}

// ---- the demo, headless with no display ----------------------------------------------

struct DemoShot {
    int w, h;
};

class DemoScreenshot : public ::testing::TestWithParam<DemoShot> {};

TEST_P(DemoScreenshot, ItemsSitWhereTheCameraPutsThem) {
    const auto [w, h] = GetParam();
    // The app runs inside this process here, not in a child, so the display variables are removed
    // from this process's own environment.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    const fs::path png = tempDir() / ("demo_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
    AppOptions o;
    o.headless = true;
    o.size = {w, h};
    // Long enough for the piece's slide, about 60 frames, to have ended, as the "piece at rest"
    // probe needs.
    o.frames = 90;
    o.screenshotPath = png.string();
    App app(o);
    ASSERT_EQ(app.run(demo::build), 0);
    EXPECT_EQ(app.stats().frames, 90u);
    EXPECT_EQ(app.stats().framesDrawn, 1u) << "headless draws only for the shot";
    const Image img(png);
    ASSERT_NE(img.s, nullptr) << IMG_GetError();
    ASSERT_EQ(img.w(), w);
    ASSERT_EQ(img.h(), h);

    // A point inside each box and clear of the boxes drawn over it.
    const struct {
        const char* what;
        glm::vec2 world;
        Color color;
    } probes[] = {
        {"ground", {-1.0f, -4.6f}, box("ground").color},
        {"roof tip", {0.0f, 2.9f}, box("roof").color},
        {"wall", {0.0f, 1.2f}, box("wall").color},
        {"wall right of the door", {-0.2f, -1.2f}, box("wall").color},
        {"door", box("door").centre, box("door").color},
        {"door's left edge, inside", {-1.1f, -0.65f}, box("door").color},
        {"window", box("window").centre, box("window").color},
        {"sun", box("sun").centre, box("sun").color},
        {"piece at rest", demo::pieceRest, demo::pieceColor},
        {"sky", {1.7f, 3.9f}, demo::skyColor},
        {"sky left of the door's edge", {-1.9f, -0.65f}, demo::skyColor},
    };
    // Each probe goes from world to pixel through the camera math at the same size as the shot, so
    // a drawing error and a placement error both show as a wrong colour.
    for (const auto& p : probes) {
        const glm::vec2 px = worldToPixel(p.world, w, h);
        const SDL_Color got = img.at(px);
        EXPECT_TRUE(near(got, p.color)) << p.what << " at pixel " << px.x << "," << px.y << " is " << describe(got);
    }
    // The rotated sun: its corner pokes out beyond the unrotated square's side.
    const demo::Box& sun = box("sun");
    // The corner of an unrotated box is half its size from the centre. Here 0.48 of the size is
    // turned by the sun's angle, which lands just inside the rotated corner, clear of its edge
    // pixels.
    const float r20 = glm::radians(sun.degrees);
    const glm::vec2 corner = sun.centre + 0.48f * glm::vec2(sun.size.x * std::cos(r20) - sun.size.y * std::sin(r20),
                                                             sun.size.x * std::sin(r20) + sun.size.y * std::cos(r20));
    EXPECT_TRUE(near(img.at(worldToPixel(corner, w, h)), sun.color)) << "rotated corner";
    // Screen space: the badge at a fixed fraction of the screen, whatever its shape.
    const glm::vec2 badge = demo::badgeCentre * glm::vec2(static_cast<float>(w), static_cast<float>(h));
    EXPECT_TRUE(near(img.at(badge), demo::badgeColor)) << describe(img.at(badge));
    // A whole badge width from the centre is half a width beyond the right edge, so this pixel
    // must not have the badge's colour.
    const glm::vec2 beside = badge + glm::vec2(demo::badgeSize.x * static_cast<float>(w), 0.0f);
    EXPECT_FALSE(near(img.at(beside), demo::badgeColor));
}

// The shapes differ in proportion as well as size, 0.5625 and about 0.46 wide for their height, so
// the same world points must land at different fractions of the screen.
INSTANTIATE_TEST_SUITE_P(TwoShapes, DemoScreenshot, ::testing::Values(DemoShot{1080, 1920}, DemoShot{720, 1560}),
                         [](const ::testing::TestParamInfo<DemoShot>& p) {
                             // Gives names such as "1080x1920". GoogleTest accepts only letters,
                             // digits and underscores in a parameter's name.
                             return std::to_string(p.param.w) + "x" + std::to_string(p.param.h);
                         });

TEST(Executable, RunsHeadlessToItsFrameCount) {
    const ProcessResult r = runSnapfit({"--headless", "--frames", "120"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // No --size is passed, so this also fixes the default headless size.
    EXPECT_NE(r.output.find("headless: 1080x1920, 120 frames"), std::string::npos) << r.output;
}

TEST(Executable, HeadlessRunsAreRepeatableAndLogToTheFile) {
    // Both runs get the same log path. Only the second screenshot's line is looked for, so the
    // check holds whether a run adds to the log or starts it anew.
    const fs::path a = tempDir() / "same_a.png", b = tempDir() / "same_b.png", logFile = tempDir() / "run.log";
    for (const auto& png : {a, b}) {
        const ProcessResult r = runSnapfit({"--headless", "--frames", "40", "--size", "540x960", "--seed", "7", "--screenshot",
                                  png.string(), "--log", logFile.string()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
    }
    const Image ia(a), ib(b);
    ASSERT_NE(ia.s, nullptr) << "no display was needed";
    EXPECT_EQ(ia.w(), 540);
    EXPECT_EQ(ia.h(), 960);
    // Compares every pixel of two separate processes given the same seed, size and frame count, so
    // anything that depends on the clock or on memory addresses would show here.
    EXPECT_TRUE(ia.same(ib));
    std::ifstream in(logFile);
    const std::string logged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find("headless: 540x960, 40 frames\n"), std::string::npos) << logged;
    EXPECT_NE(logged.find("screenshot: " + b.string() + "\n"), std::string::npos) << logged;
}

TEST(Executable, BadArgumentsSayWhatIsWrongAndFail) {
    const std::string png = (tempDir() / "never.png").string();
    // A FIFO nobody reads would hold a blocking open for ever.
    const std::string fifo = (tempDir() / "log.fifo").string();
    // mkfifo fails if the name exists, so one left by an earlier process with the same id is
    // cleared away.
    fs::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string farScript = (tempDir() / "far.jsonl").string(), badScript = (tempDir() / "bad\x1b[1m.jsonl").string();
    // The frame number is 2 to the 40th. Cut to 32 bits it would be 0, a valid frame, so the
    // refusal expected below shows the range is checked on the full value.
    std::ofstream(farScript) << "{\"frame\": 1099511627776, \"pointer\": \"up\"}\n";
    // Puts an escape character both in the file's name and, through a JSON escape, in a key inside
    // it. The message must show neither one raw.
    std::ofstream(badScript) << "{\"frame\": 1, \"pointer\": \"up\", \"k\\u001b\": 1}\n";
    // Each case pairs arguments with text the output must contain. In the later ones "\x1b" in the
    // arguments is the real control byte, while "\\x1b" in the expected text is the four printable
    // characters that should stand for it.
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--frames", "abc"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--fixed-dt", "0"}, "--fixed-dt"},
        {{"--size", "10x10"}, "--size"},
        {{"--size", "540x8193"}, "--size"},
        {{"--size", "1080by1920"}, "--size"},
        {{"--no-such-option"}, "--no-such-option"},
        {{"--headless", "--at-frame", "5"}, "--screenshot"},
        {{"--headless", "--screenshot", (tempDir() / "shot.jpg").string()}, ".png"},
        {{"--headless", "--screenshot", "/no/such/folder/x.png"}, "no such folder"},
        {{"--headless", "--frames", "10", "--screenshot", png, "--at-frame", "20"}, "after the last frame"},
        {{"--offline", "--online"}, "excludes"},
        {{"--data", "/no/such/folder"}, "--data"},
        {{"--config", "/no/such/deploy.json"}, "--config"},
        {{"--log", "/no/such/folder/run.log"}, "--log"},
        {{"--headless", "--log", "/dev/full"}, "--log: cannot write /dev/full"},
        {{"--headless", "--log", fifo}, "--log: cannot write"},
        {{"--fixed-dt", "nan"}, "--fixed-dt"},
        {{"--fixed-dt", "inf"}, "--fixed-dt"},
        {{"--fixed-dt", "-nan"}, "--fixed-dt"},
        {{"--headless", "--script", farScript}, "\"frame\" must be a whole number from 0 to 1000000"},
        // What was typed comes back escaped, never as control sequences for the terminal.
        {{"--size", "\x1b[2J"}, "got \"\\x1b[2J\""},
        {{"--frames", "\x1b[31m"}, "\\x1b[31m"},
        {{"--config", "/no/\x1b]0;title\x07"}, "/no/\\x1b]0;title\\x07"},
        {{"--headless", "--screenshot", "shot\x1b.jpg"}, "shot\\x1b.jpg"},
        {{"--headless", "--screenshot", "/no/\x1b/x.png"}, "/no/\\x1b"},
        {{"--headless", "--log", "/no/\x1b[J/run.log"}, "/no/\\x1b[J/run.log"},
        {{"--headless", "--script", badScript}, "\\x1b[1m"},
    };
    // Three things are asked of each refusal: a failing exit code, a message naming the cause, and
    // no raw escape byte anywhere in the output. The last failure message escapes the output
    // itself, so a failing test does not send the bytes to the terminal either.
    for (const auto& c : cases) {
        const ProcessResult r = runSnapfit(c.args);
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        EXPECT_NE(r.exitCode, 0) << line;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << line << "-> " << r.output;
        EXPECT_EQ(r.output.find('\x1b'), std::string::npos) << Log::escape(r.output);
    }
    // The case with a shot at frame 20 of 10 names this file, so a refusal must come before
    // anything is written to it.
    EXPECT_FALSE(fs::exists(png));
}

// The assets with only levels 1 to `levels` (linked, not copied), as a build with that many.
fs::path assetsWithLevels(int levels) {
    const fs::path root = tempDir() / ("assets_" + std::to_string(levels));
    // create_symlink fails on a name that exists, so links from an earlier call with the same
    // count are removed. remove_all deletes links themselves, not what they point to.
    fs::remove_all(root);
    fs::create_directories(root / "resources" / "level");
    const fs::path source = SNAPFIT_SOURCE_ASSETS;
    // "resources" is left out because its level folder is rebuilt here with real directories
    // holding one link per level.
    for (const auto& entry : fs::directory_iterator(source))
        if (entry.path().filename() != "resources") fs::create_symlink(entry.path(), root / entry.path().filename());
    for (int n = 1; n <= levels; ++n) {
        // With 4 levels, lv1 to lv3 link to their own files and lv4.json links to lv3.json, so a
        // count above three needs no extra source file.
        const std::string name = "lv" + std::to_string(std::min(n, 3)) + ".json"; // the built ones stand in
        fs::create_symlink(source / "resources" / "level" / name, root / "resources" / "level" / ("lv" + std::to_string(n) + ".json"));
    }
    return root;
}

TEST(Executable, LevelIsRefusedPastTheLastTemplateAndNothingIsStored) {
    const fs::path prefs = tempDir() / "level_prefs";
    fs::remove_all(prefs);
    fs::create_directories(prefs);
    const fs::path four = assetsWithLevels(4);
    // One past the end, zero and a negative number. The store folder must still be empty after
    // each, so the level has to be checked before the store is first written.
    for (const char* bad : {"5", "0", "-1"}) {
        const ProcessResult r = runSnapfit({"--headless", "--frames", "5", "--data", four.string(), "--prefs", prefs.string(), "--level", bad});
        EXPECT_EQ(r.exitCode, 2) << bad << ": " << r.output;
        EXPECT_NE(r.output.find("the levels are 1 to 4"), std::string::npos) << r.output;
        EXPECT_TRUE(fs::is_empty(prefs)) << bad;
    }
    // The last valid level is accepted and stored, which also sets up the next step: the stored 4
    // is then opened with assets that end at 3.
    const ProcessResult ok = runSnapfit({"--headless", "--frames", "5", "--data", four.string(), "--prefs", prefs.string(), "--level", "4"});
    EXPECT_EQ(ok.exitCode, 0) << ok.output;
    std::ifstream in(prefs / "prefs.json");
    const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(stored.find("\"ReachedLevel\": 4"), std::string::npos) << stored;
    // That store opened by a build with three levels starts on its last level and says so.
    const fs::path log = tempDir() / "level_three.log";
    // Passes no --level, so the level comes from the store alone.
    const ProcessResult three = runSnapfit({"--headless", "--frames", "5", "--data", assetsWithLevels(3).string(), "--prefs",
                                            prefs.string(), "--log", log.string()});
    EXPECT_EQ(three.exitCode, 0) << three.output;
    std::ifstream logIn(log);
    const std::string logged((std::istreambuf_iterator<char>(logIn)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find("stored level 4 is beyond the last level 3; starting on level 3"), std::string::npos) << logged;
}

TEST(Executable, DeploySettingsWithMissingOrWrongKeysRunOnDefaults) {
    const fs::path config = tempDir() / "partial_deploy.json", prefs = tempDir() / "partial_prefs";
    // Holds one key of the wrong type at the top, one nested, and leaves allowedLinkSchemes out,
    // so each kind of report is seen in a single run. The path in a message says where the key
    // sits, as in /pacing/indexShowAds.
    std::ofstream(config) << R"({"applicationId": 5, "pacing": {"indexShowAds": "two"}})";
    ProcessResult r = runSnapfit({"--headless", "--frames", "30", "--config", config.string(), "--prefs", prefs.string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    for (const char* says : {"config: /allowedLinkSchemes is missing; using [\"https\"]",
                             "config: /applicationId is a number, not a string",
                             "config: /pacing/indexShowAds is a string, not a whole number"})
        EXPECT_NE(r.output.find(says), std::string::npos) << says << "\n" << r.output;

    // An assets folder with no config/deploy.json.
    const fs::path data = tempDir() / "data_without_config";
    fs::create_directories(data);
    // The folder is not cleared first, so links already there are skipped. On POSIX systems the
    // directory form makes the same kind of link as create_symlink, so it serves plain files too.
    for (const auto& e : fs::directory_iterator(SNAPFIT_SOURCE_ASSETS))
        if (e.path().filename() != "config" && !fs::exists(data / e.path().filename()))
            fs::create_directory_symlink(e.path(), data / e.path().filename());
    r = runSnapfit({"--headless", "--frames", "30", "--data", data.string(), "--prefs", prefs.string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("config/deploy.json; every setting takes its default"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("config: /allowedLinkSchemes is missing"), std::string::npos) << r.output;
}

// The assets as links, with some files replaced by the given bytes (as a damaged install).
fs::path assetsWith(const std::string& name, const std::map<std::string, std::string>& replaced) {
    const fs::path root = tempDir() / ("assets_" + name);
    fs::remove_all(root);
    // A lambda cannot name itself, so it is handed itself as the first argument, and the stated
    // void return type is what lets it call itself before its body is complete. rel is the path
    // from the assets root, empty or ending in a slash, to match the keys of replaced.
    auto mirror = [&](auto& self, const fs::path& from, const fs::path& to, const std::string& rel) -> void {
        fs::create_directories(to);
        for (const auto& e : fs::directory_iterator(from)) {
            const std::string r = rel + e.path().filename().string();
            // The map is sorted, so the first key not below r + "/" is the only candidate to test
            // for being inside r. For r "sounds" it is "sounds/click.wav" or the like, so that
            // folder is made for real and walked; a folder with no replaced file is linked whole.
            const auto inside = replaced.lower_bound(r + "/");
            // Only names found in the source are visited, so a key for a file that does not exist
            // there has no effect. The replacement is a real file, not a link, which leaves the
            // source assets unchanged.
            if (auto it = replaced.find(r); it != replaced.end()) std::ofstream(to / e.path().filename(), std::ios::binary) << it->second;
            else if (inside != replaced.end() && inside->first.rfind(r + "/", 0) == 0) self(self, e.path(), to / e.path().filename(), r + "/");
            else fs::create_symlink(e.path(), to / e.path().filename());
        }
    };
    mirror(mirror, SNAPFIT_SOURCE_ASSETS, root, "");
    return root;
}

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Executable, DamagedSoundsPlaySilenceAndADamagedPictureShowsAPlaceholder) {
    const std::string ogg = readAll(fs::path(SNAPFIT_SOURCE_ASSETS) / "sounds" / "music1.ogg");
    const std::string wav = readAll(fs::path(SNAPFIT_SOURCE_ASSETS) / "sounds" / "click.wav");
    std::string noChannels = wav;
    noChannels[22] = noChannels[23] = '\0'; // the fmt chunk's channel count
    // Four kinds of damage: a wave file that stops after 20 bytes, before its format fields; one
    // that claims no channels; a music file cut in half; and a picture with an empty viewBox. The
    // run must warn about each by name and still end with 0.
    const fs::path data = assetsWith("damaged", {
        {"sounds/click.wav", wav.substr(0, 20)},
        {"sounds/win.wav", noChannels},
        {"sounds/music1.ogg", ogg.substr(0, ogg.size() / 2)},
        {"sprites/lv1/piece_hat.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 0 0"></svg>)"},
    });
    const fs::path prefs = tempDir() / "damaged_prefs", shot = tempDir() / "damaged.png";
    // Starts with no stored progress, so the run opens on level 1, whose hat picture is one of the
    // damaged files.
    fs::remove_all(prefs);
    const ProcessResult r = runSnapfit({"--headless", "--frames", "30", "--data", data.string(), "--prefs", prefs.string(),
                                        "--screenshot", shot.string(), "--size", "540x960"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    for (const char* says : {"WARNING sound 'sounds/click.wav'", "WARNING sound 'sounds/win.wav'", "WARNING sound 'sounds/music1.ogg'",
                             "WARNING sprite 'sprites/lv1/piece_hat.svg': bad viewBox; a placeholder is drawn instead"})
        EXPECT_NE(r.output.find(says), std::string::npos) << says << "\n" << r.output;
    EXPECT_EQ(r.output.find("cannot load"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(shot)) << "level 1 loaded and was drawn";
}

TEST(Executable, TallAndLargestScreenshotsAreDrawnWhole) {
    // Tall shapes once broke the software renderer's big textured triangles; 8192 is the
    // largest side --size accepts.
    for (const auto& [w, h] : {std::pair{540, 8192}, std::pair{1080, 6111}, std::pair{16, 8192}, std::pair{8192, 8192}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        const fs::path shot = tempDir() / ("tall_" + size + ".png");
        const ProcessResult r = runSnapfit({"--headless", "--frames", "2", "--size", size, "--screenshot", shot.string(), "--prefs",
                                            (tempDir() / "tall_prefs").string()});
        ASSERT_EQ(r.exitCode, 0) << size << "\n" << r.output;
        const Image img(shot);
        EXPECT_EQ(img.w(), w);
        EXPECT_EQ(img.h(), h);
        // The largest shot is 8192 x 8192, 256 MiB when decoded at 4 bytes a pixel, so each file
        // is dropped once its sides are checked.
        fs::remove(shot);
    }
}

TEST(Executable, AGameSceneThatCannotLoadFailsWithTheReason) {
    // The node refers to a template that does not exist. The message must give the JSON path,
    // /nodes/0/template, so the bad entry can be found, and the exit code is 1 rather than the 2
    // given for a refused level.
    const fs::path data = assetsWith("no_scene", {{"scene.json", "{\"version\": 1, \"nodes\": [{\"name\": \"x\", \"template\": \"templates/none.json\"}]}"}});
    const ProcessResult r = runSnapfit({"--headless", "--frames", "5", "--data", data.string(), "--prefs", (tempDir() / "no_scene_prefs").string()});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("snapfit: cannot load the game's scene: scene.json: /nodes/0/template"), std::string::npos) << r.output;
}

// ---- event translation ----------------------------------------------------------------

SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    // The braces zero the whole union, so fields not set here read as 0. which tells a real mouse,
    // 0 by default, from SDL_TOUCH_MOUSEID, the id SDL gives to mouse events it makes from
    // touches.
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// SDL gives touch positions as fractions of the window, 0 to 1, with y growing downwards. Passing
// SDL_MOUSE_TOUCHID as touch marks a touch that SDL made from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
SDL_Event key(SDL_Scancode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    // Sets only the scancode, the physical key; the symbol stays 0, so the translator has to go by
    // position on the keyboard.
    e.key.keysym.scancode = code;
    return e;
}
SDL_Event text(const char* t) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the field holds. The event starts zeroed, so the text
    // stays terminated even when it is cut.
    std::strncpy(e.text.text, t, sizeof(e.text.text) - 1);
    return e;
}

struct Translator : ::testing::Test {
    sdl::EventTranslator tr;
    int downs = 0, releases = 0;
    // The window is 540 x 960 units and 1080 x 1920 pixels, so mouse positions, which SDL gives in
    // window units, must be doubled.
    void SetUp() override { tr.setViewSize(540, 960, 1080, 1920); } // a 2x high-DPI window
    // Takes one frame's pointer state and adds its press and release edges to the tallies, a bool
    // counting as 0 or 1. A frame taken straight from tr would be missed by the totals checked at
    // the end of some tests.
    PointerFrame frame() {
        const PointerFrame f = tr.takePointer();
        downs += f.wentDown;
        releases += f.released;
        return f;
    }
};

// SDL's own queue: what SDL_PushEvent puts in comes out once.
TEST_F(Translator, MousePressThroughTheEventQueueIsOnePointerDown) {
    // The event queue needs only this subsystem, so no window or display is involved.
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_Event press = mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200);
    SDL_PushEvent(&press);
    SDL_Event e;
    while (SDL_PollEvent(&e)) tr.handle(e);
    const PointerFrame f = frame();
    EXPECT_TRUE(f.wentDown);
    EXPECT_TRUE(f.held);
    EXPECT_FLOAT_EQ(f.position.x, 201.0f);         // (100 + 0.5) * 2
    EXPECT_FLOAT_EQ(f.position.y, 1920.0f - 401.0f); // y up from the bottom
    EXPECT_FALSE(frame().wentDown);                 // held, not pressed again
    SDL_Quit();
}

TEST_F(Translator, SynthesisedTwinsAddNothing) {
    // Each case is one physical press that SDL reports twice, once as a touch and once as a mouse.
    // The positions tell which report was used: the finger at (0.25, 0.5) gives (270, 960), while
    // its mouse twin at (135, 480) would give (271, 959), well outside the 0.01 tolerance.
    const struct {
        const char* what;
        std::vector<SDL_Event> down, up;
        glm::vec2 at;
    } cases[] = {
        {"touch, then the mouse press SDL makes from it",
         {finger(SDL_FINGERDOWN, 5, 0.25f, 0.5f), mouseButton(SDL_MOUSEBUTTONDOWN, 135, 480, SDL_TOUCH_MOUSEID),
          mouseMotion(135, 480, SDL_TOUCH_MOUSEID)},
         {finger(SDL_FINGERUP, 5, 0.25f, 0.5f), mouseButton(SDL_MOUSEBUTTONUP, 135, 480, SDL_TOUCH_MOUSEID)},
         {270.0f, 960.0f}},
        {"the synthesised mouse press first",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 135, 480, SDL_TOUCH_MOUSEID), finger(SDL_FINGERDOWN, 5, 0.25f, 0.5f)},
         {mouseButton(SDL_MOUSEBUTTONUP, 135, 480, SDL_TOUCH_MOUSEID), finger(SDL_FINGERUP, 5, 0.25f, 0.5f)},
         {270.0f, 960.0f}},
        {"mouse, then the touch SDL makes from it",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0), finger(SDL_FINGERDOWN, 0, 0.0f, 0.0f, SDL_MOUSE_TOUCHID)},
         {finger(SDL_FINGERUP, 0, 0.0f, 0.0f, SDL_MOUSE_TOUCHID), mouseButton(SDL_MOUSEBUTTONUP, 0, 0)},
         {1.0f, 1919.0f}},
    };
    for (const auto& c : cases) {
        // A new translator for each case, so a press left over from one order of events cannot
        // hide in the next.
        sdl::EventTranslator t;
        t.setViewSize(540, 960, 1080, 1920);
        for (const auto& e : c.down) t.handle(e);
        const PointerFrame d = t.takePointer();
        EXPECT_TRUE(d.wentDown) << c.what;
        EXPECT_TRUE(d.held) << c.what;
        EXPECT_NEAR(d.position.x, c.at.x, 0.01f) << c.what;
        EXPECT_NEAR(d.position.y, c.at.y, 0.01f) << c.what;
        for (const auto& e : c.up) t.handle(e);
        const PointerFrame u = t.takePointer();
        EXPECT_FALSE(u.wentDown) << c.what;
        EXPECT_TRUE(u.released) << c.what;
        EXPECT_FALSE(u.held) << c.what;
        // A further frame with no events must be quiet, which shows that the twin's release was
        // not queued up as a second one.
        const PointerFrame after = t.takePointer();
        EXPECT_FALSE(after.wentDown || after.released || after.held) << c.what;
    }
}

TEST_F(Translator, TouchCornersMapToPixelsWithTheOriginLowerLeft) {
    tr.handle(finger(SDL_FINGERDOWN, 1, 0.0f, 0.0f));
    EXPECT_EQ(frame().position, glm::vec2(0.0f, 1920.0f)); // top left
    // A fraction is scaled straight to the edge, so 1.0 gives 1080, one past the last column. A
    // mouse position gets half a unit added instead, to sit in the middle of its spot.
    tr.handle(finger(SDL_FINGERMOTION, 1, 1.0f, 1.0f));
    EXPECT_EQ(frame().position, glm::vec2(1080.0f, 0.0f)); // bottom right
}

TEST_F(Translator, ADragFollowsTheFingerThatBeganIt) {
    tr.handle(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    // Takes the frame with the press, so what follows is tested in the middle of a drag.
    frame();
    tr.handle(finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f)); // a second finger
    tr.handle(finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f));
    tr.handle(finger(SDL_FINGERUP, 2, 0.2f, 0.2f));
    tr.handle(mouseMotion(10, 10));               // and a real mouse wandering
    tr.handle(mouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    // By now a second finger has pressed, moved and lifted, and a mouse has moved and let go. The
    // position must still be the first finger's (0.5 * 1080, 0.5 * 1920).
    const PointerFrame mid = frame();
    EXPECT_TRUE(mid.held);
    EXPECT_EQ(mid.position, glm::vec2(540.0f, 960.0f));
    tr.handle(finger(SDL_FINGERMOTION, 1, 0.75f, 0.25f));
    // x is 0.75 * 1080 = 810. y is turned over: (1 - 0.25) * 1920 = 1440.
    EXPECT_EQ(frame().position, glm::vec2(810.0f, 1440.0f));
    tr.handle(finger(SDL_FINGERUP, 1, 0.75f, 0.25f));
    EXPECT_FALSE(frame().held);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(releases, 1);
}

TEST_F(Translator, FocusLossAndBackgroundEndTheDragAndPauseOnce) {
    std::vector<bool> suspends;
    // Records each call, so a repeated report of the same state would show as an extra entry.
    tr.setSuspendListener([&](bool s) { suspends.push_back(s); });

    tr.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    frame();
    tr.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    const PointerFrame cancelled = frame();
    EXPECT_TRUE(cancelled.released);
    EXPECT_FALSE(cancelled.held);
    tr.handle(mouseButton(SDL_MOUSEBUTTONUP, 10, 10)); // the button comes up later: nothing more
    EXPECT_FALSE(frame().released);
    EXPECT_TRUE(suspends.empty()); // losing focus alone keeps the music

    tr.handle(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    frame();
    // Going to the background and being minimised both suspend, and two restores follow. The
    // listener must hear one true and one false for all four events.
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    tr.handle(bg);
    tr.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(frame().released);
    EXPECT_TRUE(tr.suspended());
    tr.handle(finger(SDL_FINGERUP, 3, 0.5f, 0.5f));
    tr.handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
    tr.handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(tr.suspended());
    EXPECT_EQ(suspends, (std::vector<bool>{true, false}));
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(releases, 2);
}

TEST_F(Translator, KeysTextAndTheConsoleKey) {
    tr.handle(text("1"));
    tr.handle(text("2"));
    tr.handle(key(SDL_SCANCODE_BACKSPACE));
    tr.handle(key(SDL_SCANCODE_GRAVE));
    tr.handle(text("`")); // typed by the console key: not text
    tr.handle(key(SDL_SCANCODE_F1));
    tr.handle(text("`")); // typed on its own it is text
    tr.handle(key(SDL_SCANCODE_ESCAPE));
    tr.handle(key(SDL_SCANCODE_AC_BACK));
    // A backspace does not cut the typed text; it is counted apart, so "12" is still whole. The
    // two toggles are the grave key and F1, and only the grave key's own character is held back
    // from the text.
    const sdl::FrameEvents got = tr.takeEvents();
    EXPECT_EQ(got.typed, "12`");
    EXPECT_EQ(got.backspaces, 1);
    EXPECT_EQ(got.consoleToggles, 2);
    EXPECT_EQ(got.backPresses, 2) << "Escape and a phone's Back";
    EXPECT_FALSE(got.quit) << "Back never ends the app";
    EXPECT_TRUE(got.activity);
    // Taking the events empties them, so a frame's typing is handed out once.
    EXPECT_EQ(tr.takeEvents().typed, "");
}

// ---- drawing --------------------------------------------------------------------------

fs::path writeSvg(const std::string& name, const std::string& body, int w, int h) {
    // The size and the viewBox are equal, so coordinates in the body count in the picture's own
    // units with no scaling between them. A second call with the same name overwrites the file.
    const fs::path p = tempDir() / name;
    std::ofstream(p) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
                     << "\" viewBox=\"0 0 " << w << " " << h << "\">" << body << "</svg>";
    return p;
}

glm::mat3 place(glm::vec2 centre, glm::vec2 size, float degrees = 0.0f) {
    // Maps the unit square around the origin to a box of the given size, turned and moved; glm
    // stores columns, so m[0] and m[1] are the box's scaled axes and m[2] its centre. With size
    // (2, 1) and 90 degrees, the left edge's middle (-0.5, 0) goes to (0, -1), the bottom.
    const float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
    glm::mat3 m(1.0f);
    m[0] = {c * size.x, s * size.x, 0};
    m[1] = {-s * size.y, c * size.y, 0};
    m[2] = {centre, 1};
    return m;
}

// Every drawing case runs with our painter (headless frames, desktop windows) and with SDL's
// renderer (the browser's path), here its software one.
using Drawer = headless::Offscreen::Drawer;
struct Drawing : ::testing::TestWithParam<Drawer> {
    static constexpr int W = 400, H = 800; // 80 pixels per world unit
    // The surface under test, made with whichever of the two drawers the case was instantiated
    // for.
    headless::Offscreen target{W, H, GetParam()};
    DrawList list;
    std::shared_ptr<Sprite> halves; // left half red, right half blue, 2 x 1 units
    void SetUp() override {
        ASSERT_TRUE(target.ok());
        list.screenSize = {W, H};
        // Opaque black, so a spot left undrawn differs from the red, blue, green and white used by
        // the cases.
        list.clearColor = {0, 0, 0, 1};
        auto s = std::make_shared<Sprite>();
        s->path = writeSvg("halves.svg", "<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" fill=\"#ff0000\"/>"
                                         "<rect x=\"100\" y=\"0\" width=\"100\" height=\"100\" fill=\"#0000ff\"/>",
                           200, 100)
                      .string();
        s->size = {2.0f, 1.0f};
        halves = s;
    }
    DrawItem sprite(glm::mat3 t, Color c = {}) {
        DrawItem i;
        i.kind = DrawItem::Kind::Sprite;
        i.sprite = halves;
        i.transform = t;
        i.color = c;
        return i;
    }
    static DrawItem rect(glm::mat3 t, Color c, DrawItem::Space space = DrawItem::Space::World) {
        DrawItem i;
        i.kind = DrawItem::Kind::Rect;
        i.space = space;
        i.transform = t;
        i.color = c;
        return i;
    }
    // Pixel of a world point (camera at the list's position, 80 px per unit here).
    SDL_Color world(glm::vec2 p) const {
        // With a half height of 5 units the scale is 800 / 10 = 80 pixels a unit, so world (-0.5,
        // 0) seen from the origin is pixel (160, 400).
        const glm::vec2 px = (p - list.cameraPosition) * (static_cast<float>(H) / (2.0f * list.cameraHalfHeight)) +
                             glm::vec2(W / 2.0f, H / 2.0f);
        // Copies the whole surface for one pixel. That is fine for a few points; the tests that
        // scan every pixel hold one Image instead.
        return Image(target.surface()).at(px);
    }
    void draw() { target.render(list); }
};

TEST_P(Drawing, SpritesFollowTheirTransformAndTint) {
    // redAt and blueAt are world points in the middle of each half after the transform. In the
    // quarter turn the red left half swings to the bottom, so its middle is at (0, -0.5).
    const struct {
        const char* what;
        DrawItem item;
        glm::vec2 redAt, blueAt;
    } cases[] = {
        {"upright", sprite(place({0, 0}, {2, 1})), {-0.5f, 0}, {0.5f, 0}},
        {"mirrored", sprite(place({0, 0}, {-2, 1})), {0.5f, 0}, {-0.5f, 0}},
        {"turned a quarter", sprite(place({0, 0}, {2, 1}, 90.0f)), {0, -0.5f}, {0, 0.5f}},
        {"turned a half", sprite(place({0, 0}, {2, 1}, 180.0f)), {0.5f, 0}, {-0.5f, 0}},
        {"moved and scaled", sprite(place({1, -2}, {1, 0.5f})), {0.75f, -2}, {1.25f, -2}},
    };
    for (const auto& c : cases) {
        list.items = {c.item};
        draw();
        EXPECT_TRUE(near(world(c.redAt), {1, 0, 0, 1}, 8)) << c.what << " " << describe(world(c.redAt));
        EXPECT_TRUE(near(world(c.blueAt), {0, 0, 1, 1}, 8)) << c.what << " " << describe(world(c.blueAt));
    }
    // A tint multiplies: red through a half-grey tint is dark red; alpha blends with the clear colour.
    list.clearColor = {1, 1, 1, 1};
    // Red (1, 0, 0) times the tint (0.5, 1, 1) is (0.5, 0, 0). At alpha 0.5 over white, each
    // channel is half the sprite's plus half of 1, which gives (1, 0.5, 0.5).
    list.items = {sprite(place({0, 0}, {2, 1}), {0.5f, 1, 1, 1}), sprite(place({0, 2}, {2, 1}), {1, 1, 1, 0.5f})};
    draw();
    EXPECT_TRUE(near(world({-0.5f, 0}), {0.5f, 0, 0, 1}, 8)) << describe(world({-0.5f, 0}));
    EXPECT_TRUE(near(world({-0.5f, 2}), {1, 0.5f, 0.5f, 1}, 8)) << describe(world({-0.5f, 2}));
}

TEST_P(Drawing, ABigSpriteCoversItsBoxWithNoSeam) {
    // A level's background is a sprite as big as the screen: the clear colour must not show
    // through it anywhere, not even as a line one pixel thin (a seam between pieces of one quad).
    auto wall = std::make_shared<Sprite>();
    wall->path = writeSvg("wall.svg", "<rect x=\"0\" y=\"0\" width=\"600\" height=\"1000\" fill=\"#ffffff\"/>", 600, 1000).string();
    wall->size = {6.0f, 10.0f};
    const struct {
        // At scale 1 the box is 480 x 800 pixels over a 400 x 800 screen. Turned by 30 degrees it
        // must reach the screen's corner (2.5, 5), which lies 2.5 * 0.866 + 5 * 0.5 = 4.67 units
        // along its own width. Half the width at scale 1 is 3, at 1.6 it is 4.8.
        float scale, degrees;
    } cases[] = {{1.0f, 0.0f}, {1.0f, 180.0f}, {1.6f, 30.0f}}; // upright, upside down, turned (as triangles)
    for (const auto& c : cases) {
        DrawItem i = sprite(place({0, 0}, {6.0f * c.scale, 10.0f * c.scale}, c.degrees));
        i.sprite = wall;
        list.items = {i};
        draw();
        const Image img(target.surface());
        // The counter is raised only for a pixel that is not white, so the first such pixel,
        // scanning up from the bottom row, is kept for the failure message.
        int uncovered = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (!near(img.at(x, y), {1, 1, 1, 1}, 8) && uncovered++ == 0) firstX = x, firstY = y;
        EXPECT_EQ(uncovered, 0) << c.degrees << " degrees: first at (" << firstX << ", " << firstY << ")";
    }
}

TEST_P(Drawing, TheCameraAndScreenItemsPlaceThings) {
    list.cameraPosition = {1.0f, 1.0f};
    list.cameraHalfHeight = 2.5f; // zoomed in: 160 px per unit
    // The half-unit square is 80 pixels wide at this zoom, 40 to each side of the centre, which is
    // why 35 is inside and 45 outside. The screen square covers 10 to 20 across and 20 to 30 up,
    // whatever the camera does.
    list.items = {rect(place({1, 1}, {0.5f, 0.5f}), {0, 1, 0, 1}),
                  rect(place({15, 25}, {10, 10}), {1, 1, 0, 1}, DrawItem::Space::Screen)};
    draw();
    const Image img(target.surface());
    EXPECT_TRUE(near(img.at(200, 400), {0, 1, 0, 1})) << "the camera's centre is the screen's";
    EXPECT_TRUE(near(img.at(200 + 35, 400), {0, 1, 0, 1}));  // 0.22 units right
    EXPECT_FALSE(near(img.at(200 + 45, 400), {0, 1, 0, 1})); // 0.28 units right: outside
    EXPECT_TRUE(near(img.at(15, 25), {1, 1, 0, 1})) << "screen pixels count from the lower left";
    EXPECT_FALSE(near(img.at(15, 35), {1, 1, 0, 1}));
    // The same distance from the top edge, where the square would be if y were counted downwards.
    EXPECT_FALSE(near(img.at(15, H - 26), {1, 1, 0, 1}));
}

TEST_P(Drawing, SpritesRasteriseOncePerSizeStepAndRunsShareADrawCall) {
    auto rasterised = [&] { return target.stats().spritesRasterised; };
    // The counter adds up over the target's life, so the cases look at differences from this
    // reading.
    const std::uint64_t before = rasterised();
    // 162 to 172 px wide: one size step (they round up to 176).
    for (float w : {2.02f, 2.05f, 2.1f, 2.15f}) {
        list.items = {sprite(place({0, 0}, {w, w / 2}))};
        draw();
    }
    EXPECT_EQ(rasterised() - before, 1u);
    // 4 units are 320 pixels, another size step, so the picture is made a second time.
    list.items = {sprite(place({0, 0}, {4, 2}))};
    draw();
    EXPECT_EQ(rasterised() - before, 2u);

    // Through SDL's renderer a run of items sharing a texture is one draw call.
    headless::Offscreen batched{W, H, headless::Offscreen::Drawer::SdlSoftware};
    // A separate target, because draw calls are checked for SDL's renderer even when the fixture
    // is running with the painter.
    list.items.clear();
    for (int i = 0; i < 40; ++i) list.items.push_back(rect(place({-2.0f + 0.1f * static_cast<float>(i), 0}, {0.05f, 1}), {1, 1, 1, 1}));
    batched.render(list);
    EXPECT_EQ(batched.stats().drawCalls, 1);
    EXPECT_EQ(batched.stats().itemsDrawn, 40);
    // Put in the middle of the list, the sprite splits the run although it overlaps none of the
    // rects: list order is kept, so there is a draw before it, its own, and one after.
    list.items.insert(list.items.begin() + 20, sprite(place({0, 3}, {4, 2})));
    batched.render(list);
    EXPECT_EQ(batched.stats().drawCalls, 3); // rects, the sprite, rects
    list.items = {rect(place({100, 100}, {1, 1}), {1, 1, 1, 1})};
    draw();
    EXPECT_EQ(target.stats().itemsDrawn, 0) << "off screen";
}

// Compares the raw bytes of each row, so both surfaces must use the same format of four bytes a
// pixel. Null or a difference in size gives false, and padding past the width is skipped.
bool samePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch,
                        static_cast<std::size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

TEST_P(Drawing, OnChangeOnlyTheMovedRegionIsRedrawnAndThePictureIsTheWholeOne) {
    // A full-screen opaque background, a turned sprite, a half-clear rect and a sprite that moves.
    list.items = {rect(place({0, 0}, {5, 10}), {0.2f, 0.3f, 0.4f, 1}), sprite(place({0, 2}, {2, 1}, 0.3f)),
                  rect(place({1, -1}, {2, 2}), {1, 1, 0, 0.5f}), sprite(place({-1, -2}, {1, 0.5f}))};
    // The first call has no earlier frame to compare with, so it draws; the second gets the same
    // list and must report that it drew nothing.
    ASSERT_TRUE(target.renderChanged(list));
    EXPECT_FALSE(target.renderChanged(list)) << "nothing changed: nothing drawn";
    // A second target that repaints everything each time. It is the reference: redrawing by region
    // must leave exactly the same bytes.
    headless::Offscreen whole{W, H, GetParam()};
    for (float x : {-0.9f, -0.5f, 0.3f, 1.2f}) {
        list.items.back().transform = place({x, -1.8f}, {1, 0.5f});
        ASSERT_TRUE(target.renderChanged(list));
        // The moving sprite is 80 x 40 pixels, so its old and new places come to a few thousand,
        // against a limit of 64,000.
        EXPECT_LT(target.stats().pixelsRedrawn, static_cast<std::uint64_t>(W * H) / 5) << x;
        whole.render(list);
        EXPECT_TRUE(samePixels(target.surface(), whole.surface())) << "moved to " << x;
    }
    list.items.pop_back(); // a removed item leaves no trace
    ASSERT_TRUE(target.renderChanged(list));
    whole.render(list);
    EXPECT_TRUE(samePixels(target.surface(), whole.surface()));
}

TEST_P(Drawing, AnItemThatComesOrGoesRedrawsItsOwnPlaceNotAllDrawnAfterIt) {
    // Particles in a row under a big translucent veil and a sprite: items drawn after the
    // particles keep their look when the particles come and go, and are not redrawn.
    auto particle = [&](int k) { return rect(place({-2.0f + 0.45f * static_cast<float>(k), 3.5f}, {0.3f, 0.3f}), {1, 0.5f, 0, 1}); };
    // Removing one particle shifts the index of all that follow, so matching items by index would
    // find the veil and the sprite changed too. The veil's top is at y = 2.5 and the particles sit
    // at 3.5, so they come before it in the list without touching it.
    auto scene = [&](const std::vector<int>& particles, float lastAt) {
        list.items = {rect(place({0, 0}, {5, 10}), {0.2f, 0.3f, 0.4f, 1})};
        for (int k : particles) list.items.push_back(particle(k));
        list.items.push_back(rect(place({0, -1}, {5, 7}), {0, 0, 0, 0.4f}));
        list.items.push_back(sprite(place({lastAt, -2}, {2, 1}, 0.3f)));
    };
    const struct {
        const char* what;
        std::vector<int> particles;
    } steps[] = {
        {"one goes", {0, 1, 3, 4, 5, 6, 7, 8}}, {"two go apart", {0, 3, 4, 5, 7, 8}}, {"one comes", {0, 2, 3, 4, 5, 7, 8}},
        {"all go", {}},                          {"nine come", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    scene({0, 1, 2, 3, 4, 5, 6, 7, 8}, 0);
    ASSERT_TRUE(target.renderChanged(list));
    headless::Offscreen whole{W, H, GetParam()};
    for (const auto& step : steps) {
        scene(step.particles, 0);
        // Redrawing the veil alone would cost 400 x 560 = 224,000 pixels. The limit below is
        // 32,000, and the whole row of particles is about 320 x 24 = 7,680.
        ASSERT_TRUE(target.renderChanged(list)) << step.what;
        // The row of particles is 4 x 0.3 units at 80 px a unit: far less than the veil.
        EXPECT_LT(target.stats().pixelsRedrawn, static_cast<std::uint64_t>(W * H) / 10) << step.what;
        whole.render(list);
        EXPECT_TRUE(samePixels(target.surface(), whole.surface())) << step.what;
    }
    // One goes while the last sprite moves: both places are redrawn, and only they.
    scene({0, 1, 2, 4, 5, 6, 7, 8}, 0.4f);
    ASSERT_TRUE(target.renderChanged(list));
    EXPECT_LT(target.stats().pixelsRedrawn, static_cast<std::uint64_t>(W * H) / 4);
    whole.render(list);
    EXPECT_TRUE(samePixels(target.surface(), whole.surface()));
}

TEST_P(Drawing, ASpritesTexturesGoWithTheLastHolder) {
    // The same sprite at two sizes, 160 and 320 pixels wide, takes two textures.
    list.items = {sprite(place({0, 0}, {2, 1})), sprite(place({0, 2}, {4, 2}))};
    draw();
    const std::size_t with = target.stats().cachedTextures;
    ASSERT_GE(with, 2u);
    list.items = {rect(place({0, 0}, {1, 1}), {1, 1, 1, 1})};
    // The list was replaced just before, so this drops the last reference the test has. The next
    // draw must then let both sizes go, hence two fewer.
    halves.reset(); // the level that used it is gone
    draw();
    EXPECT_EQ(target.stats().cachedTextures, with - 2);
}

TEST_P(Drawing, AGoneLevelsArtGoesBeforeTheNextLevelsIsMade) {
    list.items = {sprite(place({0, 0}, {4, 2}))};
    draw();
    const std::size_t oneLevel = target.stats().cachedBytes;
    ASSERT_GT(oneLevel, 0u);
    // The next level's picture, as big (and as flat: as big as runs too); the old one's only
    // holder, its level, has gone, and only the renderer's memory of the last frame still names it.
    auto next = std::make_shared<Sprite>(*halves);
    next->path = writeSvg("next.svg",
                          "<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" fill=\"#00ff00\"/>"
                          "<rect x=\"100\" y=\"0\" width=\"100\" height=\"100\" fill=\"#40ff00\"/>",
                          200, 100)
                      .string();
    // Lets go of the old sprite before the new one is first drawn. The peak checked below equals
    // one level's art only if the old art is freed first and the new made after.
    halves = next;
    list.items = {sprite(place({0, 0}, {4, 2}))};
    target.renderChanged(list);
    EXPECT_EQ(target.stats().cachedBytes, oneLevel);
    EXPECT_EQ(target.stats().mostCachedBytes, oneLevel) << "the two levels' art never held at once";
    // World x = 0 is the border between the picture's halves. Both have full green, so it does not
    // matter which side the pixel falls on.
    EXPECT_EQ(world({0, 0}).g, 255);
}

TEST_P(Drawing, AScaleTweenKeepsAFewSizesAndAPulseRasterisesEachSizeOnce) {
    // Growing through a dozen size steps keeps the size drawn and the last two before it.
    for (int step = 0; step < 12; ++step) {
        // Widths run from 1 to 3.75 units, 80 to 300 pixels, 20 more at each step.
        const float w = 1.0f + 0.25f * static_cast<float>(step);
        list.items = {sprite(place({0, 0}, {w, w / 2}))};
        target.renderChanged(list);
        EXPECT_LE(target.stats().cachedTextures, 1u + sdl::SdlRenderer::spareSizes) << step;
    }
    // Two items drawn at once at different sizes both keep theirs.
    list.items = {sprite(place({0, 2}, {1, 0.5f})), sprite(place({0, -2}, {3, 1.5f}))};
    target.renderChanged(list);
    const std::uint64_t before = target.stats().spritesRasterised;
    target.renderChanged(list);
    EXPECT_EQ(target.stats().spritesRasterised, before);
    // A pulse back and forth across size steps makes each of its sizes once.
    for (int beat = 0; beat < 12; ++beat) {
        // 160, 184 and 208 pixels, three different size steps. Twelve beats go through them four
        // times, and only the first round may add to the count.
        const float w = beat % 3 == 0 ? 2.0f : beat % 3 == 1 ? 2.3f : 2.6f;
        list.items = {sprite(place({0, 0}, {w, w / 2}))};
        target.renderChanged(list);
    }
    EXPECT_EQ(target.stats().spritesRasterised, before + 3);
}

TEST_P(Drawing, ShortOfMemoryTheArtNotOnScreenGoesAndComesBackTheSame) {
    auto other = std::make_shared<Sprite>(*halves);
    other->path = writeSvg("other.svg", "<rect x=\"0\" y=\"0\" width=\"200\" height=\"100\" fill=\"#00ff00\"/>", 200, 100).string();
    DrawItem popup = sprite(place({0, 2}, {2, 1}));
    popup.sprite = other;
    list.items = {sprite(place({0, 0}, {2, 1})), popup};
    draw();
    list.items = {sprite(place({0, 0}, {2, 1}))}; // the popup closed; its sprite is still held
    target.renderChanged(list);
    ASSERT_EQ(target.stats().cachedTextures, 2u);
    // A sprite that still has a holder keeps its texture while off screen, so it takes this call
    // to free it. The result is the number of textures released.
    EXPECT_EQ(target.releaseUnused(), 1u);
    EXPECT_EQ(target.stats().cachedTextures, 1u) << "what is on screen stays";
    list.items = {sprite(place({0, 0}, {2, 1})), popup};
    draw();
    EXPECT_EQ(world({0, 2}).g, 255) << "made again when shown";
    EXPECT_EQ(world({-0.5f, 0}).r, 255);
}

TEST_P(Drawing, ArtFromTheDiskCacheIsTheArtItself) {
    const fs::path folder = tempDir() / "art_cache_drawing";
    fs::remove_all(folder);
    list.items = {sprite(place({0, 0}, {2, 1}))};
    draw();
    const Image fresh(target.surface());
    for (int run = 0; run < 2; ++run) { // the first run fills the cache, the second reads it
        // A new target each run has no textures in memory, so the second run can get its art only
        // from the folder. The count of sprites read from the cache is therefore 0, then 1.
        headless::Offscreen cached{W, H, GetParam()};
        cached.setArtCache(sdl::ArtCache(folder));
        cached.render(list);
        EXPECT_EQ(cached.stats().spritesFromCache, static_cast<std::uint64_t>(run));
        EXPECT_TRUE(samePixels(cached.surface(), target.surface())) << "run " << run;
    }
    // Column 160 is world x = -0.5, in the red half. Two equal placeholders would pass the
    // comparison above, and this rules them out.
    EXPECT_TRUE(near(fresh.at(W / 2 - 40, H / 2), {1, 0, 0, 1})) << "the sprite itself, not a placeholder";
}

namespace {
// A surface of `w` x `h`: flat runs (a sky, a floor, a clear band) when `flat`, else bytes
// that never repeat.
SDL_Surface* cacheFixture(int w, int h, bool flat) {
    // The caller owns the surface and must free it. For 96 x 64 the flat form has one run in each
    // of the top 32 rows, and three below: 32 clear pixels, one half-clear, then 63 solid.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = flat ? (y < h / 2 ? 0xFF88CCFFu : x < w / 3 ? 0x00000000u : x == w / 3 ? 0x80FF0000u : 0xFF604020u)
                          : static_cast<Uint32>((y * w + x) * 2654435761u);
    }
    return s;
}

// Meant for a folder with exactly one file. It gives an empty path when there is none, and with
// several, whichever is listed last.
fs::path onlyFile(const fs::path& folder) {
    fs::path found;
    for (const auto& entry : fs::directory_iterator(folder)) found = entry.path();
    return found;
}

// Bytes of a file changed in place.
void patch(const fs::path& file, std::size_t at, const std::string& bytes) {
    // Opening for both input and output keeps the file's length and contents; output alone would
    // empty it.
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(at));
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
} // namespace

TEST_P(Drawing, ABigFlatPictureIsHeldAsRunsOnTheSurfaceAndDrawnAsItsPixels) {
    // A background: flat colour with a round sun (its edge smoothed), as big as the screen.
    auto back = std::make_shared<Sprite>();
    back->path = writeSvg("flat_background.svg",
                          "<rect width=\"600\" height=\"1000\" fill=\"#88ccff\"/><rect y=\"600\" width=\"600\" height=\"400\" fill=\"#604020\"/>"
                          "<circle cx=\"300\" cy=\"300\" r=\"120\" fill=\"#ffcc00\"/>",
                          600, 1000)
                     .string();
    back->size = {6.0f, 10.0f};
    DrawItem i = sprite(place({0, 0}, {6.0f, 10.0f}));
    i.sprite = back;
    list.items = {i};
    draw();
    // The size step the renderer picks for a side of 800 pixels, so the reference art is made at
    // the same size as the art that was drawn.
    const int side = sdl::SdlRenderer::bucketSize(800.0f);
    // The default-made cache has no folder, so the picture is rasterised now rather than read from
    // disk.
    const sdl::Art raw = sdl::ArtLoader::make(sdl::SdlRenderer::artRequest(*back, side), sdl::ArtCache());
    ASSERT_TRUE(raw.surface);
    const std::size_t rawBytes = static_cast<std::size_t>(raw.surface->w) * static_cast<std::size_t>(raw.surface->h) * 4;
    if (GetParam() == Drawer::SdlSoftware) {
        EXPECT_EQ(target.stats().cachedBytes, rawBytes) << "a renderer is given pixels";
        return;
    }
    // Runs must take less than a tenth of the pixels' bytes, as the picture is three flat colours
    // with one round edge.
    EXPECT_LT(target.stats().cachedBytes * 10, rawBytes) << "only the runs are held";
    // The same picture as painting its pixels: stretched from 832 to 800 rows, copied (opaque).
    std::vector<std::uint32_t> expected(static_cast<std::size_t>(W) * H);
    const sdl::paint::Pixels to{expected.data(), W, H, W};
    sdl::paint::fillRect(to, {0, 0, W, H}, 0xFF000000u);
    // 6 units are 480 pixels centred on a screen 400 wide, so the box hangs over by 40 at each
    // side.
    const glm::vec2 corners[4] = {{-40, 0}, {440, 0}, {440, 800}, {-40, 800}};
    sdl::paint::drawImage(to, {0, 0, W, H},
                          sdl::paint::Pixels{static_cast<std::uint32_t*>(raw.surface->pixels), raw.surface->w, raw.surface->h, raw.surface->pitch / 4},
                          corners, {}, sdl::paint::Mode::Copy);
    const SDL_Surface* got = target.surface();
    int differ = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            differ += reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(got->pixels) + y * got->pitch)[x] != expected[static_cast<std::size_t>(y * W + x)];
    // Not one pixel may differ: painting from runs has to be a storage choice that never shows in
    // the picture.
    EXPECT_EQ(differ, 0);
}

TEST_P(Drawing, AFlatPictureDrawnUprightAndTurnedInOneFrameIsDrawnBothWays) {
    // The same big flat picture twice in a frame, upright then turned: the turned one makes it
    // pixels, which must not take the runs from under the upright one drawn before it.
    auto back = std::make_shared<Sprite>();
    back->path = writeSvg("flat_twice.svg",
                          "<rect width=\"300\" height=\"300\" fill=\"#00ff00\"/><rect y=\"200\" width=\"300\" height=\"100\" fill=\"#0000ff\"/>",
                          300, 300)
                     .string();
    back->size = {3.0f, 3.0f};
    DrawItem upright = sprite(place({0, 2.5f}, {3, 3}));
    upright.sprite = back;
    DrawItem turned = sprite(place({0, -2.5f}, {3, 3}, 30.0f));
    turned.sprite = back;
    list.items = {upright};
    draw();
    // 3 units are 240 pixels. The later check for exactly this many bytes also shows that 240 is a
    // size step of its own and that no runs are kept beside the pixels.
    const std::size_t pixels = std::size_t{240} * 240 * 4;
    if (GetParam() == Drawer::Painter) {
        EXPECT_LT(target.stats().cachedBytes * 10, pixels) << "held as runs";
    }
    list.items = {upright, turned};
    draw(); // whole: the upright one is drawn again too
    EXPECT_EQ(target.stats().cachedBytes, pixels) << "made pixels once drawn turned";
    // The upright picture spans y from 1 to 4 with its lowest third blue, so 2.9 is green and 1.5
    // is blue. The turned one is probed just above its centre, which stays green at 30 degrees.
    EXPECT_TRUE(near(world({0, 2.9f}), {0, 1, 0, 1}, 8)) << describe(world({0, 2.9f}));
    EXPECT_TRUE(near(world({0, 1.5f}), {0, 0, 1, 1}, 8)) << describe(world({0, 1.5f}));
    EXPECT_TRUE(near(world({0, -2.3f}), {0, 1, 0, 1}, 8)) << describe(world({0, -2.3f}));
    // The opposite order, through the incremental path this time, with the art already held as
    // pixels.
    list.items = {turned, upright};
    target.renderChanged(list);
    EXPECT_TRUE(near(world({0, 2.9f}), {0, 1, 0, 1}, 8)) << describe(world({0, 2.9f}));
    EXPECT_TRUE(near(world({0, -2.3f}), {0, 1, 0, 1}, 8)) << describe(world({0, -2.3f}));
}

TEST(ArtCacheFiles, APictureComesBackWholeAndOnlyForItsOwnFileAndSize) {
    // The file's text is part of what identifies a cached picture, which is why a single added
    // space below must miss.
    const std::string svg = "<svg viewBox='0 0 10 10'/>";
    for (const bool flat : {false, true}) {
        const fs::path folder = tempDir() / (flat ? "art_cache_runs" : "art_cache");
        fs::remove_all(folder);
        const sdl::ArtCache cache(folder);
        SDL_Surface* s = cacheFixture(96, 64, flat);
        ASSERT_TRUE(s);
        const std::optional<sdl::paint::Runs> runs =
            sdl::paint::encodeRuns(sdl::paint::Pixels{static_cast<std::uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4});
        // Runs are produced for the flat picture only. For the other one encoding gives nothing,
        // and the pixels themselves are stored.
        ASSERT_EQ(runs.has_value(), flat);
        auto store = [&] { return flat ? cache.store(svg, 96, 0, *runs) : cache.store(svg, 96, 0, s); };
        ASSERT_TRUE(store());
        // Lookups by onlyFile hold because storing the same text and size again replaces the file
        // instead of adding another.
        const std::uintmax_t bytes = fs::file_size(onlyFile(folder));
        if (flat) {
            // The pixels would be 96 * 64 * 4 = 24,576 bytes, so the file must stay below 2,458.
            EXPECT_LT(bytes * 10, std::uintmax_t{96} * 64 * 4) << "runs on disk, not pixels";
        }
        {
            sdl::CachedPicture back = cache.load(svg, 96, 0);
            ASSERT_TRUE(back);
            ASSERT_EQ(back.runs != nullptr, flat) << "the form it was kept in";
            // Runs are decoded to a new surface, while pixels are handed over by release(). Either
            // way the smart pointer ends up as the one owner.
            sdl::SurfacePtr pixels(flat ? sdl::ArtLoader::surfaceOf(*back.runs) : back.surface.release());
            EXPECT_TRUE(samePixels(s, pixels.get()));
        }
        EXPECT_FALSE(cache.load(svg + " ", 96, 0)) << "an edited file is drawn afresh";
        EXPECT_FALSE(cache.load(svg, 97, 0)) << "another size";
        // A damaged file is ignored, never read past its end or trusted: cut short, grown, of
        // the version before (pixels only), or, as runs, a row that does not end at the width.
        const struct {
            const char* what;
            std::function<void(const fs::path&)> damage;
            bool runsOnly;
        } damages[] = {
            {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 3); }, false},
            {"grown", [](const fs::path& f) { std::ofstream(f, std::ios::app) << "x"; }, false},
            {"of the version before", [](const fs::path& f) { patch(f, 5, "001"); }, false},
            {"claiming more runs than it holds", [](const fs::path& f) { patch(f, 28, std::string("\xff\xff\x00\x00", 4)); }, true},
            // The last run's end (the file's last two bytes): the last row a pixel short.
            {"a row short of the width", [](const fs::path& f) { patch(f, fs::file_size(f) - 2, std::string("\x5f\x00", 2)); }, true},
        };
        for (const auto& d : damages) {
            // The last two kinds of damage change fields that exist only in the runs form.
            if (d.runsOnly && !flat) continue;
            // Storing again puts a good file back over the one the previous case damaged.
            ASSERT_TRUE(store());
            d.damage(onlyFile(folder));
            EXPECT_FALSE(cache.load(svg, 96, 0)) << d.what << (flat ? " (runs)" : " (pixels)");
        }
        EXPECT_FALSE(sdl::ArtCache().store(svg, 96, 0, s)) << "no folder: no cache";
        SDL_FreeSurface(s);
    }
}

TEST(ArtCacheFiles, ABigFlatPictureIsKeptAndHandedAsRunsAndADamagedFileIsReplaced) {
    const fs::path folder = tempDir() / "art_cache_loader";
    fs::remove_all(folder);
    const fs::path svg = tempDir() / "flat.svg";
    std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='300'>"
                          "<rect width='400' height='150' fill='#88ccff'/><rect y='150' width='400' height='150' fill='#604020'/></svg>";
    // The two requests differ only in the runs flag, so they name the same picture at the same
    // size.
    sdl::ArtRequest forPainter{svg.string(), false, 400, 0};
    forPainter.runs = true;
    const sdl::ArtRequest forRenderer{svg.string(), false, 400, 0};
    const sdl::ArtCache cache(folder);
    const sdl::Art fresh = sdl::ArtLoader::make(forRenderer, sdl::ArtCache());
    ASSERT_TRUE(fresh.surface);
    for (int round = 0; round < 3; ++round) { // drawn, read back, and read back after damage
        // Damages the last run's end before the third round. The loader has to reject the file,
        // draw the picture afresh and store it again, which is why fromCache is true in the middle
        // round alone.
        if (round == 2) patch(onlyFile(folder), fs::file_size(onlyFile(folder)) - 2, std::string("\x01\x00", 2));
        const sdl::Art runs = sdl::ArtLoader::make(forPainter, cache);
        ASSERT_TRUE(runs.runs) << "round " << round;
        EXPECT_FALSE(runs.surface) << "the pixels are not held beside the runs";
        EXPECT_TRUE(runs.opaque);
        EXPECT_EQ(runs.fromCache, round == 1) << "round " << round << ": a damaged file is drawn again";
        sdl::SurfacePtr decoded(sdl::ArtLoader::surfaceOf(*runs.runs));
        EXPECT_TRUE(samePixels(decoded.get(), fresh.surface.get())) << "round " << round;
        // Comes after the painter's request has left a good file, so it is served from the cache
        // in every round, the one after the damage included.
        const sdl::Art pixels = sdl::ArtLoader::make(forRenderer, cache);
        ASSERT_TRUE(pixels.surface) << "a renderer that uploads pixels gets pixels";
        EXPECT_TRUE(pixels.fromCache);
        EXPECT_TRUE(samePixels(pixels.surface.get(), fresh.surface.get()));
    }
}

TEST(SpriteSize, StepsAreSmallAndNeverShrink) {
    for (int px = 1; px <= 5000; ++px) {
        // Checks four rules: a step is never smaller than asked, is a multiple of 8, adds at most
        // 7 pixels or an eighth, and does not fall as the size grows. For example 162 gives 176,
        // which is 14 more where 20 are allowed.
        const int b = sdl::SdlRenderer::bucketSize(static_cast<float>(px));
        ASSERT_GE(b, px);
        ASSERT_EQ(b % 8, 0) << px;
        ASSERT_LE(b - px, std::max(7, px / 8)) << px;
        ASSERT_LE(sdl::SdlRenderer::bucketSize(static_cast<float>(px) - 0.5f), b) << px;
    }
}

TEST_P(Drawing, ASpriteThatCannotBeReadIsReportedOnceAndDrawsThePlaceholder) {
    auto gone = std::make_shared<Sprite>();
    gone->path = (tempDir() / "no_such.svg").string();
    auto marked = std::make_shared<Sprite>();
    marked->path = (tempDir() / "never_opened.svg").string();
    // This path does not exist either, but the sprite is already marked as a placeholder, so it
    // must be drawn as one with no line in the log.
    marked->placeholder = true;
    for (const auto& s : {gone, marked}) {
        DrawItem i = sprite(place({0, 0}, {2, 1}));
        i.sprite = s;
        list.items = {i};
        // Clears earlier lines, so those counted below belong to this sprite. Two draws follow,
        // and the unreadable file may be reported in the first one only.
        Log::clearRing();
        draw();
        draw();
        // The placeholder's pale card, off its cross.
        EXPECT_TRUE(near(world({-0.6f, 0.3f}), {239 / 255.0f, 230 / 255.0f, 220 / 255.0f, 1}, 8)) << describe(world({-0.6f, 0.3f}));
        std::size_t lines = 0;
        for (const auto& l : Log::ring()) lines += l.find(".svg") != std::string::npos;
        EXPECT_EQ(lines, s->placeholder ? 0u : 1u);
    }
}

TEST_P(Drawing, TextLandsInItsBoxAlignedAndInEveryScript) {
    // Counts bright pixels with x in [x0, x1) and y in [y0, y1), y from the bottom. It works
    // because the text is white on black; the edges of letters dimmer than half are not counted.
    auto inked = [](const Image& img, int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += img.at(x, y).r > 128;
        return n;
    };
    const struct {
        const char* text;
        int align;
    } cases[] = {{"LEVEL 12", -1}, {"Уровень", 0}, {"Tiếng Việt", 1}};
    for (const auto& c : cases) {
        DrawItem t;
        t.kind = DrawItem::Kind::Text;
        t.space = DrawItem::Space::Screen;
        t.transform = place({200, 600}, {1, 1}); // box 300 x 80 around (200, 600): x 50..350, y 560..640
        t.boxSize = {300, 80};
        t.text = c.text;
        t.font = "NotoSans-Bold";
        t.fontSize = 40;
        t.align = c.align;
        t.color = {1, 1, 1, 1};
        list.items = {t};
        draw();
        const Image img(target.surface());
        // Counted over the whole screen and then inside the box alone: equal numbers mean that no
        // ink lies outside it.
        const int total = inked(img, 0, W, 0, H);
        EXPECT_GT(total, 200) << c.text;
        EXPECT_EQ(inked(img, 50, 350, 560, 640), total) << c.text << ": ink outside the box";
        // Strips 70 pixels wide at each end of the box. Text set to the left leaves the right
        // strip empty, and the reverse.
        const int left = inked(img, 50, 120, 560, 640), right = inked(img, 280, 350, 560, 640);
        if (c.align < 0) {
            EXPECT_GT(left, 0) << c.text;
            EXPECT_EQ(right, 0) << c.text;
        }
        if (c.align > 0) {
            EXPECT_GT(right, 0) << c.text;
            EXPECT_EQ(left, 0) << c.text;
        }
        if (c.align == 0) {
            EXPECT_EQ(left == 0, right == 0) << c.text; // centred: both sides or neither
        }
    }
    // A long line wraps inside the box width rather than running past it.
    DrawItem wrap;
    wrap.kind = DrawItem::Kind::Text;
    wrap.space = DrawItem::Space::Screen;
    wrap.transform = place({200, 400}, {1, 1});
    wrap.boxSize = {200, 300};
    wrap.text = "a line far too long to fit in two hundred pixels";
    wrap.fontSize = 30;
    list.items = {wrap};
    // No font, alignment or colour is given, so this also draws with the item's defaults. Only the
    // width is tested, from x 100 to 300; the height the lines take is left open.
    draw();
    const Image img(target.surface());
    const int total = inked(img, 0, W, 0, H);
    EXPECT_GT(total, 300);
    EXPECT_EQ(inked(img, 100, 300, 0, H), total);
}

INSTANTIATE_TEST_SUITE_P(Drawers, Drawing, ::testing::Values(Drawer::Painter, Drawer::SdlSoftware),
                         [](const ::testing::TestParamInfo<Drawer>& drawer) {
                             return drawer.param == Drawer::Painter ? "Painter" : "SdlRenderer";
                         });

// ---- the device -----------------------------------------------------------------------

struct DeviceSetup : ::testing::Test {
    std::vector<std::string> opened;
    std::shared_ptr<sdl::CameraShake> shake = std::make_shared<sdl::CameraShake>();
    void SetUp() override {
        // Clears what earlier tests left in the process-wide device, so each case starts from the
        // two schemes set next.
        Device::resetForTests();
        Device::setAllowedSchemes({"https", "market"});
        // The opener notes the address instead of starting a browser, and its true stands for a
        // successful launch.
        Device::install(std::make_unique<sdl::SdlDevice>(nullptr, shake, [this](const std::string& url) {
            opened.push_back(url);
            return true;
        }));
    }
    // The opener above points into this fixture.
    void TearDown() override { Device::install(std::make_unique<sdl::SdlDevice>(nullptr, nullptr, [](const std::string&) { return false; })); }
};

TEST_F(DeviceSetup, ARefusedLinkOpensNothing) {
    using namespace std::string_literals;
    // None of these may reach the opener. The one with a zero byte is built from a std::string
    // because a plain literal would end at the zero and turn into a valid address.
    const std::string refused[] = {
        "javascript:alert(1)", "file:///etc/passwd", "HTTP://example.org", "no scheme", "", "https:",
        "https://", "https:///path", "https://?q", "1https://example.org", "https://exa mple.org",
        "https://example.org\\@evil.example", "https:\\\\evil.example", "https://example.org/\n",
        "https://example.org/\r\nSet-Cookie:x", "https://example.org/\x7f", "https://example.org/\t",
        "https://example.org/"s + '\0' + "tail", "https://exämple.org", "https://example.org/%zz",
        "https://example.org/%4", "https://example.org/<script>", "https://example.org/\"x\"",
    };
    for (const std::string& url : refused) {
        Log::clearRing();
        EXPECT_FALSE(Device::openUrl(url)) << Log::escape(url);
        EXPECT_TRUE(Log::contains("link refused")) << Log::escape(url);
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(Device::openUrl("https://example.org/game"));
    EXPECT_TRUE(Device::openUrl("market://details?id=x"));
    EXPECT_TRUE(Device::openUrl("HTTPS://example.org/a%20b?x=1&y=[2]#top"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/game", "market://details?id=x",
                                                "HTTPS://example.org/a%20b?x=1&y=[2]#top"}));
}

TEST_F(DeviceSetup, WithoutRumbleAVibrationShakesTheCameraBriefly) {
    EXPECT_EQ(shake->offset(), glm::vec2(0.0f));
    Device::vibrate();
    EXPECT_TRUE(shake->active());
    float biggest = 0.0f;
    // The length of the offset may pass the amplitude by a fifth at most. The largest value is
    // kept because a shake can cross zero at any single frame.
    for (int i = 0; i < 11; ++i) { // 0.183 s
        shake->advance(1.0f / 60.0f);
        biggest = std::max(biggest, glm::length(shake->offset()));
        EXPECT_LE(glm::length(shake->offset()), sdl::CameraShake::amplitude * 1.2f);
    }
    EXPECT_GT(biggest, 0.01f);
    // Brings the total to about 0.23 s, by which time the shake must be over and the camera back
    // exactly at zero.
    shake->advance(0.05f);
    EXPECT_FALSE(shake->active());
    EXPECT_EQ(shake->offset(), glm::vec2(0.0f));
}

TEST_F(DeviceSetup, OnlineOverrideWinsOverTheInterfaces) {
    // 0 forces offline and 1 forces online; -1 hands the answer back to the network interfaces.
    // The last check compares with the same query, so it holds on machines with and without a
    // network.
    Device::setOnlineOverride(0);
    EXPECT_FALSE(Device::isOnline());
    Device::setOnlineOverride(1);
    EXPECT_TRUE(Device::isOnline());
    Device::setOnlineOverride(-1);
    EXPECT_EQ(Device::isOnline(), sdl::networkInterfaceUp());
}

// ---- the app loop ---------------------------------------------------------------------

struct Timer : Component {
    // Read when the component's first frame runs, so it must be set after adding the component and
    // before the next step of the scene.
    float after = 0.0f;
    bool fired = false;
    void onFirstFrame() override {
        invoke([this] { fired = true; }, after);
    }
};

TEST(AppLoop, AnIdleWindowSleepsOnlyUntilTimedWorkIsDue) {
    Time::resetAll();
    Scene scene;
    // An empty scene has nothing due, so the wait is the longest allowed.
    scene.step(0.0f);
    EXPECT_FLOAT_EQ(App::idleWait(scene), App::maxIdleWait);
    auto& t = scene.createNode("timer").addComponent<Timer>();
    t.after = 0.1f;
    EXPECT_FLOAT_EQ(App::idleWait(scene), 0.0f); // its first frame is due
    // A step of no time runs the first frame and so starts the timer, with its full 0.1 s still to
    // go.
    scene.step(0.0f);
    EXPECT_NEAR(App::idleWait(scene), 0.1f, 1e-4f);
    Time::setScale(0.5f); // game time at half speed: twice the real wait
    // The wait is real time: 0.1 s of game time at half speed takes 0.1 / 0.5 = 0.2 s. At scale 0
    // that sum has no answer, so the longest wait is expected instead.
    EXPECT_NEAR(App::idleWait(scene), 0.2f, 1e-4f);
    Time::setScale(0.0f); // frozen (an advertisement is open): only input can wake it
    EXPECT_FLOAT_EQ(App::idleWait(scene), App::maxIdleWait);
    // The scale is process-wide, so it is put back for the tests that follow.
    Time::setScale(1.0f);
}

struct WindowApp : ::testing::Test {
    void SetUp() override {
        // SDL's dummy drivers allow a window to be opened with no display or sound card. They are
        // set before the app starts SDL, which reads them then.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Time::resetAll();
    }
};

TEST_F(WindowApp, DrawsWhileThingsMoveAndStopsWhenTheyRest) {
    AppOptions o;
    o.frames = 150;
    o.fixedDt = 1.0f / 60.0f;
    const fs::path png = tempDir() / "window.png";
    o.screenshotPath = png.string();
    // Well after the release at frame 101, so the shot shows the scene at rest again.
    o.screenshotFrame = 140;
    App app(o);
    app.setInputFeed([](std::uint64_t frame, Scene&, PointerTracker& p, std::string&) {
        if (frame == 100) p.press({270.0f, 480.0f});   // the marker appears...
        if (frame == 101) p.release({270.0f, 480.0f}); // ...and goes
    });
    ASSERT_EQ(app.run(demo::build), 0);
    EXPECT_EQ(app.stats().frames, 150u);
    // The piece slides for 60 frames; then only the press, its release and the shot are drawn.
    EXPECT_GE(app.stats().framesDrawn, 60u);
    // 60 frames of slide, the press, the release and the shot make 63, and the bound leaves a
    // little room. Drawing every frame would give 150.
    EXPECT_LE(app.stats().framesDrawn, 66u);
    EXPECT_TRUE(app.stats().screenshotWritten);
    const Image img(png);
    ASSERT_NE(img.s, nullptr);
    EXPECT_EQ(img.w(), App::defaultWindowSize.x);
    const glm::vec2 piece = worldToPixel(demo::pieceRest, img.w(), img.h());
    EXPECT_TRUE(near(img.at(piece), demo::pieceColor)) << describe(img.at(piece));
}

// The browser calls one frame at a time from its own callback; the same call must report
// what it did so the caller can pace, and refuse to run on once the run has ended.
TEST_F(WindowApp, FramesSteppedOneCallAtATimeReportWhatTheyDid) {
    AppOptions o;
    o.fixedDt = 1.0f / 60.0f; // open-ended, so an idle frame may wait
    App app(o);
    ASSERT_TRUE(app.openWindow(demo::build));
    FrameResult first = app.stepWindow();
    EXPECT_TRUE(first.more && first.stepped);
    // Drawn, or held (not shown) while its text is made on the art workers.
    EXPECT_NE(first.drawn, first.artPending);
    std::uint64_t stepped = 1;
    // Every pass steps once more, and each of those frames counts, which is why stepped starts at
    // 1 and enters the total below. The limit of 500 keeps a picture that never arrives from
    // hanging the test.
    for (; !first.drawn && stepped < 500; ++stepped) {
        app.awaitArt(0.05f);
        first = app.stepWindow();
    }
    EXPECT_TRUE(first.drawn);
    FrameResult r;
    for (int i = 0; i < 90; ++i) r = app.stepWindow(); // the piece has come to rest
    EXPECT_TRUE(r.more && r.stepped);
    EXPECT_FALSE(r.drawn) << "nothing moved";
    EXPECT_GT(r.mayWait, 0.0f) << "an idle window may sleep";
    // Quitting is requested from outside any frame. The two calls after it must do nothing, so the
    // frame count stays at stepped + 90.
    App::quit();
    EXPECT_FALSE(app.stepWindow().more);
    EXPECT_FALSE(app.stepWindow().stepped) << "an ended run steps no more";
    EXPECT_EQ(app.stats().frames, stepped + 90);
    EXPECT_EQ(app.closeWindow(), 0);
    EXPECT_FALSE(app.windowOpen());
}

TEST_F(WindowApp, ASystemShortOfMemoryGetsBackTheArtNotOnScreen) {
    AppOptions o;
    o.fixedDt = 1.0f / 60.0f;
    App app(o);
    ASSERT_TRUE(app.openWindow(demo::build));
    for (int i = 0; i < 5; ++i) app.stepWindow();
    Log::clearRing();
    SDL_Event low{};
    low.type = SDL_APP_LOWMEMORY;
    // Queued before the step, so that step is the one to poll it and log the message.
    SDL_PushEvent(&low);
    EXPECT_TRUE(app.stepWindow().more);
    EXPECT_TRUE(Log::contains("memory: the system is short of memory"));
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(app.stepWindow().more) << "and plays on";
    EXPECT_EQ(app.closeWindow(), 0);
}

// The real disk, but each write takes a while to reach the platter.
class SlowDisk final : public PrefsFileSystem {
public:
    class File final : public PrefsFileSystem::File {
    public:
        // Takes over the real file and passes each call on to it, so what ends up on disk is just
        // what the store wrote.
        explicit File(std::unique_ptr<PrefsFileSystem::File> f) : f_(std::move(f)) {}
        bool write(std::string_view b) override { return f_->write(b); }
        bool flush() override { return f_->flush(); }
        bool sync() override {
            // 150 ms is long enough that a write still under way cannot finish by chance before
            // the test reads the file.
            SDL_Delay(150);
            return f_->sync();
        }
        bool close() override { return f_->close(); }

    private:
        std::unique_ptr<PrefsFileSystem::File> f_;
    };
    bool makeFolder(const fs::path& d) override { return real().makeFolder(d); }
    bool exists(const fs::path& f) override { return real().exists(f); }
    ReadStatus read(const fs::path& f, std::size_t n, std::string& out) override { return real().read(f, n, out); }
    std::unique_ptr<PrefsFileSystem::File> create(const fs::path& f) override {
        // A failed create is passed on as null rather than wrapped, so the store still sees the
        // failure.
        auto made = real().create(f);
        return made ? std::make_unique<File>(std::move(made)) : nullptr;
    }
    bool rename(const fs::path& a, const fs::path& b) override { return real().rename(a, b); }
    bool syncFolder(const fs::path& d) override { return real().syncFolder(d); }
    bool remove(const fs::path& f) override { return real().remove(f); }
};

// A phone may end a backgrounded app without a word, so going to the background waits for what
// the store is still writing on its own thread.
TEST_F(WindowApp, GoingToTheBackgroundPutsTheStoreOnDisk) {
    const fs::path folder = tempDir() / "store-on-suspend";
    fs::remove_all(folder);
    // The store keeps using this object until Prefs::close() at the end of the test, so it must
    // outlive the store's use of it.
    SlowDisk disk;
    ASSERT_TRUE(Prefs::open(folder, disk));
    Prefs::store().writeInBackground();
    AppOptions o;
    o.fixedDt = 1.0f / 60.0f;
    App app(o);
    ASSERT_TRUE(app.openWindow(demo::build));
    app.stepWindow();
    // Set right before the event, so the write is new when the app is told to suspend. The file is
    // read straight after the step, with no waiting in between, so only a step that waited for the
    // write can pass.
    Prefs::store().setInt("ReachedLevel", 7);
    SDL_Event away{};
    away.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&away);
    app.stepWindow();
    std::ifstream in(folder / PrefsStore::fileName);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"ReachedLevel\": 7"), std::string::npos) << text;
    EXPECT_EQ(app.closeWindow(), 0);
    Prefs::close();
}

// A window painted on its own surface, drawing only what changed and showing only those rects,
// keeps exactly the picture a headless run draws; SDL's renderer draws the same scene alike.
TEST_F(WindowApp, ThePaintedWindowShowsTheHeadlessPictureAndSdlsRendererAgrees) {
    auto shot = [](const char* name, bool headless, WindowDrawer drawer) {
        // Each of the three runs starts from the same clock, without which their frames could not
        // be compared.
        Time::resetAll();
        AppOptions o;
        o.headless = headless;
        o.redraw = HeadlessRedraw::Changes;
        o.size = App::defaultWindowSize;
        o.frames = 130;
        o.fixedDt = 1.0f / 60.0f;
        o.drawer = drawer;
        const fs::path png = tempDir() / name;
        o.screenshotPath = png.string();
        o.screenshotFrame = 120;
        App app(o);
        // Drags 2 pixels right and 1 up each frame: frame 109 is at (358, 379), so the release at
        // (360, 380) carries on the same line. The press lasts for many frames to leave a long
        // trail of small changes for the redraw to get right.
        app.setInputFeed([](std::uint64_t frame, Scene&, PointerTracker& p, std::string&) {
            if (frame == 30) p.press({200.0f, 300.0f});
            if (frame > 30 && frame < 110) p.move({200.0f + 2.0f * static_cast<float>(frame - 30), 300.0f + static_cast<float>(frame - 30)});
            if (frame == 110) p.release({360.0f, 380.0f});
        });
        // GoogleTest's ASSERT macros return without a value, so they cannot be used in a lambda
        // that returns a path.
        EXPECT_EQ(app.run(demo::build), 0) << name;
        return png;
    };
    const Image painted(shot("painted.png", false, WindowDrawer::Painter));
    const Image headless(shot("headless.png", true, WindowDrawer::Auto));
    const Image rendered(shot("rendered.png", false, WindowDrawer::SdlRenderer));
    ASSERT_TRUE(painted.s && headless.s && rendered.s);
    EXPECT_TRUE(painted.same(headless));
    // SDL places edges by its own rounding: a few pixels along edges differ, nothing more.
    int differ = 0;
    for (int y = 0; y < painted.h(); ++y)
        for (int x = 0; x < painted.w(); ++x) {
            const SDL_Color a = painted.at(x, y), b = rendered.at(x, y);
            // A pixel counts as different when any one channel is more than 24 of 255 away. Up to
            // 2 percent of the pixels may be.
            differ += std::abs(a.r - b.r) > 24 || std::abs(a.g - b.g) > 24 || std::abs(a.b - b.b) > 24;
        }
    EXPECT_LT(differ, painted.w() * painted.h() / 50) << "pixels unlike SDL's renderer's";
}

// A window never waits for art being made: until it is in, the window keeps what it showed
// (here: nothing yet) and the frame is not presented; then the picture comes whole.
TEST_F(WindowApp, AFrameWhoseArtIsNotInYetIsNotShownThenThePictureComesWhole) {
    auto sprite = std::make_shared<Sprite>();
    sprite->path = writeSvg("held.svg", "<rect x=\"0\" y=\"0\" width=\"600\" height=\"1000\" fill=\"#ff0000\"/>", 600, 1000).string();
    sprite->size = {6, 10};
    AppOptions o;
    o.fixedDt = 1.0f / 60.0f; // open-ended: no frame is the last
    App app(o);
    ASSERT_TRUE(app.openWindow([&](Scene& scene) { scene.createNode("picture").addComponent<SpriteRenderer>().sprite = sprite; }));
    SDL_Window* window = nullptr;
    // The app is not asked for its window, so it is found by SDL's id. Earlier tests in this
    // process may have used the first ids, hence the search; unknown ids give null.
    for (Uint32 id = 1; id < 64 && !window; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    // Belongs to the window and must not be freed here. The painter draws on this surface, so
    // reading it shows what the window holds.
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    ASSERT_NE(shown, nullptr);
    auto centre = [&] {
        // Reads the middle pixel and masks off the top byte, which a window surface need not use
        // for alpha.
        return static_cast<const Uint32*>(shown->pixels)[(shown->h / 2) * shown->pitch / 4 + shown->w / 2] & 0xffffffu;
    };
    // Taken before the first step, to show that a held frame leaves the window as it was.
    const Uint32 before = centre();
    const FrameResult first = app.stepWindow(); // asks for the art in this very call: not in yet
    EXPECT_TRUE(first.stepped);
    EXPECT_FALSE(first.drawn);
    EXPECT_TRUE(first.artPending);
    EXPECT_EQ(centre(), before) << "nothing half drawn";
    FrameResult r = first;
    // Waits for the art in short spells and steps again after each, as a real loop would, giving
    // up after 500 tries.
    for (int i = 0; i < 500 && !r.drawn; ++i) {
        app.awaitArt(0.05f);
        r = app.stepWindow();
    }
    EXPECT_TRUE(r.drawn);
    EXPECT_FALSE(r.artPending);
    EXPECT_EQ(centre(), 0xff0000u) << "the picture itself";
    EXPECT_GE(app.stats().framesHeld, 1u);
    EXPECT_EQ(app.closeWindow(), 0);
}

TEST_F(WindowApp, QuitEndsTheRunAfterThatFrame) {
    AppOptions o;
    o.fixedDt = 1.0f / 60.0f; // no frame limit: only quit ends it
    App app(o);
    app.setInputFeed([](std::uint64_t frame, Scene&, PointerTracker&, std::string&) {
        if (frame == 5) App::quit();
    });
    ASSERT_EQ(app.run(demo::build), 0);
    // The count equals the frame number at which the quit was asked for, so no frame ran beyond
    // it.
    EXPECT_EQ(app.stats().frames, 5u);
}

} // namespace
