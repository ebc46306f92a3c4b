// Level 16: the bottle's pour and full cup in game time, and one win half a second after
// the last placement however the frames fall.
#include "../game/GameWorld.hpp"
#include "ShippedLevel.hpp"
#include "levels/level16.hpp"

using namespace snapfit::test;

namespace {

// The level is built by code here, with only the two extra nodes these tests look at. Frames are
// stepped through runTo(), so a test chooses the frame length itself.
struct Picnic {
    GameWorld w;
    level16* lv = nullptr;
    eng::Node* wine = nullptr;
    eng::Node* cloud = nullptr;

    // The pour starts inactive and the cloud active, so a test can see each of them change. Both
    // references are set before the closing step, so the level already holds them in that frame.
    Picnic() {
        w.buildScene();
        lv = &w.buildLevel<level16>();
        wine = &w.scene->createInactiveNode("wine", &lv->node());
        cloud = &w.scene->createNode("cloud", &lv->node());
        lv->Wine = eng::Ref<eng::Node>(wine);
        lv->Cloudthink = eng::Ref<eng::Node>(cloud);
        w.step();
    }
    // The constructor's own step is not counted in it.
    float elapsed = 0.0f; // game time stepped by run() so far
    // Steps whole frames of `dt` seconds for as long as they end by `until` seconds of run().
    void runTo(float until, float dt) {
        // The 1e-4 absorbs float rounding, so a frame meant to end exactly on `until` still runs.
        // With dt 0.2, runTo(0.45) stops at 0.4 and a following runTo(0.6) adds one frame.
        while (elapsed + dt <= until + 1e-4f) {
            eng::Input::setFrame(w.tracker.take());
            w.scene->step(dt);
            elapsed += dt;
        }
    }
};

TEST(Level16Fixture, BottlePoursAtOnceFillsTheCupAfterASecondAndThePourIsGoneAfterTwo) {
    Picnic p;
    // The reference turns false once the node is destroyed, whereas the raw pointer in the fixture
    // would dangle. That is why the later checks go through it.
    eng::Ref<eng::Node> wine(p.wine);
    eng::Node& fullCup = *p.lv->Puzzles[1].objTarget;
    p.w.dragPieceTo(1, {0, 2});
    ASSERT_TRUE(p.lv->Puzzles[1].istrue);
    EXPECT_TRUE(p.wine->activeSelf()) << "the pour shows in the frame of the placement";
    EXPECT_FALSE(fullCup.activeSelf());
    const float dt = 1.0f / 60.0f;
    // At 60 frames a second this stops after 57 frames and the next call after 63, three frames
    // either side of the one-second mark.
    p.runTo(0.95f, dt);
    EXPECT_FALSE(fullCup.activeSelf()) << "not before a second";
    p.runTo(1.05f, dt);
    EXPECT_TRUE(fullCup.activeSelf());
    EXPECT_TRUE(wine);
    p.runTo(1.95f, dt);
    EXPECT_TRUE(wine) << "still pouring just before two seconds";
    p.runTo(2.05f, dt);
    EXPECT_FALSE(wine) << "the pour is destroyed two seconds after the placement";
    EXPECT_EQ(p.lv->ValueCorrect, 1);
    EXPECT_FALSE(p.w.imgWin->node().activeSelf());
}

TEST(Level16Fixture, OtherPiecesShowTheirTargetsAtOnce) {
    Picnic p;
    p.w.dragPieceTo(0, {-1, 1});
    EXPECT_TRUE(p.lv->Puzzles[0].objTarget->activeSelf());
    EXPECT_FALSE(p.wine->activeSelf());
}

class Level16Win : public ::testing::TestWithParam<float> {};

TEST_P(Level16Win, RunsOnceHalfASecondAfterTheLastPlacement) {
    const float dt = GetParam();
    Picnic p;
    p.w.dragPieceTo(0, {-1, 1});
    p.w.dragPieceTo(1, {0, 2});
    p.w.dragPieceTo(2, {1, 1});
    // A count of 0 with no win showing means the wait is running, not that nothing was placed.
    EXPECT_EQ(p.lv->ValueCorrect, 0) << "the count is reset when the wait begins";
    EXPECT_FALSE(p.w.imgWin->node().activeSelf());
    EXPECT_EQ(p.w.game->_index, 1);
    p.runTo(0.45f, dt);
    EXPECT_FALSE(p.w.imgWin->node().activeSelf()) << "dt " << dt;
    EXPECT_TRUE(p.cloud->activeSelf());
    p.runTo(0.6f, dt);
    EXPECT_TRUE(p.w.imgWin->node().activeSelf()) << "dt " << dt;
    EXPECT_TRUE(p.w.btnNext->node().activeSelf());
    EXPECT_FALSE(p.cloud->activeSelf()) << "the thought cloud goes with the win";
    EXPECT_FALSE(p.lv->Puzzles[0].obj->activeSelf());
    p.w.press({2.5f, 4.5f}); // more releases and frames after the win change nothing
    p.w.release({2.5f, 4.5f});
    // Running on to three seconds leaves ample time for a second win to show up in the index, the
    // log or the vibration count.
    p.runTo(3.0f, dt);
    EXPECT_EQ(p.w.game->_index, 2) << "one win, one level raised";
    EXPECT_EQ(eng::Log::count("================== Win ======================"), 1u);
    EXPECT_EQ(eng::Device::vibrations(), 1);
}

// The 0.2 step is the coarse case: its frames end at 0.2, 0.4 and 0.6, so the half second falls
// inside the third one.
INSTANTIATE_TEST_SUITE_P(FrameSteps, Level16Win, ::testing::Values(1.0f / 60.0f, 1.0f / 24.0f, 0.2f));

struct Level16Shipped : ShippedLevel {
    void SetUp() override { ASSERT_TRUE(start(16)); }
};

TEST_F(Level16Shipped, TappingTheGirlSparklesForHalfASecond) {
    // Taken before the tap, because node() dereferences its result and could not be used to ask
    // about a destroyed node.
    eng::Ref<eng::Node> sparkle(&node("sparkle"));
    const glm::vec2 girl = at(node("girl")) + glm::vec2(0.0f, 1.2f);
    press(girl);
    release(girl);
    ASSERT_TRUE(sparkle);
    EXPECT_TRUE(sparkle->activeSelf());
    EXPECT_EQ(script->ValueCorrect, 0) << "the tap picks no piece";
    seconds(0.4f);
    EXPECT_TRUE(sparkle);
    seconds(0.2f);
    EXPECT_FALSE(sparkle) << "gone half a second after the tap";
    press(girl); // a later tap finds no sparkle and does no harm
    release(girl);
}

TEST_F(Level16Shipped, AWrongDropFliesBackWithoutAWin) {
    const glm::vec2 home = at(*piece(1).obj);
    dropAway(1, {1.5f, 3.5f});
    EXPECT_FALSE(piece(1).istrue);
    // Read straight after the single frame of the release, so the piece must be home at once.
    EXPECT_NEAR(at(*piece(1).obj).x, home.x, 1e-4f);
    EXPECT_NEAR(at(*piece(1).obj).y, home.y, 1e-4f);
    EXPECT_FALSE(node("wine").activeSelf()) << "no pour";
    // Twice the half-second delay of a win, so a late one would be logged by now.
    seconds(1.0f);
    EXPECT_FALSE(eng::Log::contains("================== Win ======================"));
}

} // namespace
