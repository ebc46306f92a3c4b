/*
 * Checks that scripted input, one JSON object per line, turns into the pointer and key state a
 * player would cause. A script is loaded with loadText, then apply() is called once for each frame
 * and feeds a PointerTracker, whose take() gives the frame's pointer state. Places are named in
 * world terms and reach the tracker as screen positions, so the tests convert them back through
 * the camera. Parsing errors are tested apart, without a scene.
 */
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/ScriptPlayer.hpp"
#include "engine/render/Camera.hpp"

#include <gtest/gtest.h>

using namespace eng;

namespace {

struct Scripted : ::testing::Test {
    Scene scene;
    Camera* cam = nullptr;
    PointerTracker tracker;
    std::string typed;
    void SetUp() override {
        Screen::setSize(1080, 1920);
        cam = &scene.createNode("Main Camera").addComponent<Camera>();
        // The resolver stands in for a game's layout. Pieces 0, 1 and 2 sit at x = -2, 0 and 2 on
        // y = -3, targets at (0, 2), and higher numbers have no place. It is static in
        // ScriptPlayer, so TearDown must remove it.
        ScriptPlayer::setTargetResolver([](std::string_view kind, int k) -> std::optional<glm::vec2> {
            if (k > 2) return std::nullopt;
            return glm::vec2(kind == "piece" ? -2.0f + 2.0f * static_cast<float>(k) : 0.0f, kind == "piece" ? -3.0f : 2.0f);
        });
    }
    void TearDown() override { ScriptPlayer::setTargetResolver(nullptr); }
    // Plays one frame: the script acts on the tracker first, then the result is taken out. The
    // other order would show each event a frame late.
    PointerFrame frame(ScriptPlayer& p, std::uint64_t f) {
        p.apply(f, scene, tracker, typed);
        return tracker.take();
    }
};

TEST_F(Scripted, DragFromPieceToTargetWithOffset) {
    ScriptPlayer p;
    std::string err;
    ASSERT_TRUE(p.loadText("{\"frame\": 2, \"pointer\": \"down\", \"at\": \"piece:1\"}\n"
                           "\n"
                           "{\"frame\": 4, \"pointer\": \"move\", \"at\": \"target:1\", \"offset\": [-0.5, 0.25]}\n"
                           "{\"frame\": 5, \"pointer\": \"up\"}\n",
                           "drag.jsonl", err))
        << err;
    EXPECT_FALSE(frame(p, 1).wentDown);
    PointerFrame down = frame(p, 2);
    EXPECT_TRUE(down.wentDown);
    const glm::vec3 w = cam->screenToWorld(down.position);
    EXPECT_NEAR(w.x, 0.0f, 1e-4f);
    EXPECT_NEAR(w.y, -3.0f, 1e-4f);
    // Frame 3 has no event, but it is still played so that the tracker sees each frame in turn.
    frame(p, 3);
    const glm::vec3 moved = cam->screenToWorld(frame(p, 4).position);
    // The offset is in world units and is added to the target: (0 - 0.5, 2 + 0.25) = (-0.5, 2.25).
    EXPECT_NEAR(moved.x, -0.5f, 1e-4f);
    EXPECT_NEAR(moved.y, 2.25f, 1e-4f);
    EXPECT_TRUE(frame(p, 5).released);
    // endFrame() is one past the last event, which is the release on frame 5.
    EXPECT_EQ(p.endFrame(), 6u);
}

// Drivers outside the game (the browser tests) touch where a script would.
TEST_F(Scripted, LocateNamesTheSamePlacesAScriptTouches) {
    const auto target = ScriptPlayer::locate(scene, "target:1", {-0.5f, 0.25f});
    ASSERT_TRUE(target);
    const glm::vec3 w = cam->screenToWorld(*target);
    EXPECT_NEAR(w.x, -0.5f, 1e-4f);
    EXPECT_NEAR(w.y, 2.25f, 1e-4f);
    // The resolver itself refuses only numbers above 2 and would give a place for -1, so locate()
    // has to reject negative, missing or half-read numbers before asking it.
    for (const char* nowhere : {"piece:3", "piece:-1", "piece:1x", "target:", "node:no_such_node"})
        EXPECT_FALSE(ScriptPlayer::locate(scene, nowhere)) << nowhere;
}

TEST_F(Scripted, ClickIsPressThenReleaseOnTheNextFrame) {
    scene.createNode("btn_next").transform().setPosition(glm::vec2(1.0f, 1.0f));
    ScriptPlayer p;
    std::string err;
    ASSERT_TRUE(p.loadText("{\"frame\": 10, \"click\": \"btn_next\"}", "c.jsonl", err)) << err;
    // Script frames count from the base, so the click at 10 is played at 100 + 10 = 110 and its
    // release at 111. Frame 10 itself must stay quiet.
    p.setBaseFrame(100);
    EXPECT_FALSE(frame(p, 10).wentDown);
    const PointerFrame press = frame(p, 110);
    EXPECT_TRUE(press.wentDown && press.held);
    EXPECT_NEAR(cam->screenToWorld(press.position).x, 1.0f, 1e-4f);
    EXPECT_TRUE(frame(p, 111).released);
}

TEST_F(Scripted, AClickWhoseNodeGoesAtThePressStillReleases) {
    Node& x = scene.createNode("ad_x");
    x.transform().setPosition(glm::vec2(1.0f, 4.0f));
    ScriptPlayer p;
    std::string err;
    ASSERT_TRUE(p.loadText("{\"frame\": 1, \"click\": \"ad_x\"}", "c.jsonl", err)) << err;
    EXPECT_TRUE(frame(p, 1).wentDown);
    // By the release on the next frame the node can no longer be found. If the release depended on
    // it, the tracker would stay held and the next touch would not count as a new press.
    x.setActive(false); // the press closed it
    const PointerFrame up = frame(p, 2);
    EXPECT_TRUE(up.released);
    EXPECT_FALSE(tracker.held()) << "a later press must be a press";
}

TEST_F(Scripted, UnresolvableTargetIsSkippedWithOneLine) {
    ScriptPlayer p;
    std::string err;
    // Loading succeeds because piece:7 is well formed; whether the place exists is asked only when
    // its frame is played.
    ASSERT_TRUE(p.loadText("{\"frame\": 1, \"pointer\": \"down\", \"at\": \"piece:7\"}", "s.jsonl", err));
    Log::clearRing();
    EXPECT_FALSE(frame(p, 1).wentDown);
    EXPECT_TRUE(Log::contains("s.jsonl:1: cannot find piece:7"));
}

TEST_F(Scripted, BackKeyBelongsToItsFrameOnly) {
    ScriptPlayer p;
    std::string err;
    ASSERT_TRUE(p.loadText("{\"frame\": 3, \"key\": \"back\"}", "b.jsonl", err)) << err;
    // Input is global, so a key left by another test is cleared first. The script has no event for
    // letting the key go, yet by frame 4 it must be up.
    Input::reset();
    for (std::uint64_t f = 1; f <= 4; ++f) {
        p.apply(f, scene, tracker, typed);
        Input::setFrame(tracker.take());
        EXPECT_EQ(Input::backPressed(), f == 3) << "frame " << f;
    }
}

TEST(ScriptParsing, BadLinesNameFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"{\"frame\": 1, \"pointer\": \"down\"}", "s:1: a pointer down needs a position"},
        {"{\"pointer\": \"up\"}", "s:1: \"frame\" must be a whole number"},
        {"{\"frame\": -3, \"pointer\": \"up\"}", "s:1: \"frame\" must be a whole number"},
        {"{\"frame\": 1}\n", "s:1: an event needs"},
        {"{\"frame\": 1, \"pointer\": \"up\"}\nnot json", "s:2: not a JSON object"},
        {"{\"frame\": 1, \"click\": \"a\", \"colour\": 3}", "s:1: unknown key \"colour\""},
        {"{\"frame\": 1, \"pointer\": \"down\", \"at\": \"door\"}", "s:1: \"at\" must be piece:K"},
        {"{\"frame\": 1, \"pointer\": \"down\", \"world\": [1]}", "s:1: \"world\" must be [x, y]"},
        {"{\"frame\": 1, \"key\": \"home\"}", "s:1: \"key\" must be \"back\""},
        // Far frames would hold a run open for ever, or wrap the frame after a click.
        {"{\"frame\": 1099511627776, \"pointer\": \"up\"}", "s:1: \"frame\" must be a whole number from 0 to 1000000"},
        {"{\"frame\": 18446744073709551615, \"click\": \"a\"}", "s:1: \"frame\" must be a whole number from 0"},
        {"{\"frame\": 1000001, \"pointer\": \"up\"}", "s:1: \"frame\" must be a whole number from 0"},
        // Outside text reaches the message escaped, so it cannot drive the terminal.
        {"{\"frame\": 1, \"click\": \"a\", \"\\u001b[2J\\n\": 3}", "s:1: unknown key \"\\x1b[2J\\n\""},
    };
    for (const auto& c : cases) {
        ScriptPlayer p;
        std::string err;
        EXPECT_FALSE(p.loadText(c.text, "s", err)) << c.text;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_TRUE(p.empty());
    }
    ScriptPlayer p;
    std::string err;
    // The upper limit itself is still accepted.
    EXPECT_TRUE(p.loadText("{\"frame\": 1000000, \"click\": \"a\"}", "s", err)) << err;
    EXPECT_EQ(p.endFrame(), 1000002u); // the release a frame later, then the frame after it
    EXPECT_FALSE(p.loadText("{\"frame\": 1, \"pointer\": \"up\"}\n{", "bad\x1b]0;name\x07.jsonl", err));
    // rfind with position 0 tests for a prefix. The file name has to be escaped just like keys
    // from the text.
    EXPECT_EQ(err.rfind("bad\\x1b]0;name\\x07.jsonl:2: ", 0), 0u) << err;
}

} // namespace
