// Level 17: the rain cloud slid aside (0.4 stays, 0.6 flies off and uncovers the rainbow),
// the hint handed from the cloud to the rainbow, and the row that leaves the rainbow alone.
#include "ShippedLevel.hpp"
#include "levels/level17.hpp"
#include "ui/GameUICtr.hpp"

using namespace snapfit::test;

namespace {

struct Level17 : ShippedLevel {
    // A fatal failure here makes the test framework skip the test body, so the tests can use
    // `script` without checking it.
    void SetUp() override { ASSERT_TRUE(start(17)); }
    eng::Node& cloud() { return node("cloud"); }
    // Piece 0 is the rainbow. Its collider is what decides whether it can be picked, so the tests
    // read the collider as the sign of being uncovered.
    eng::BoxCollider2D& rainbowBox() { return *piece(0).obj->getComponent<eng::BoxCollider2D>(); }
    // Takes the cloud by its puffs and slides it `dx` to the side, then lets go.
    void slide(float dx) {
        // The grip is 0.45 above the cloud's position, and all later points are measured from it,
        // so the cloud moves by the same dx as the touch.
        const glm::vec2 grip = at(cloud()) + glm::vec2(0.0f, 0.45f);
        press(grip);
        // Four equal moves with a frame after each: a slide of 0.4 goes 0.1 at a time, as a real
        // drag would.
        for (int i = 1; i <= 4; ++i)
            moveTo(grip + glm::vec2(dx * static_cast<float>(i) / 4.0f, 0.0f));
        release(grip + glm::vec2(dx, 0.0f));
    }
};

TEST_F(Level17, RainbowWaitsBehindTheCloudOutOfTheRowAndCannotBePicked) {
    EXPECT_NEAR(at(*piece(0).obj).x, 0.15f, 1e-4f) << "the rainbow keeps its place in the picture";
    EXPECT_NEAR(at(*piece(0).obj).y, 2.25f, 1e-4f);
    // 1080 x 1920: a view 5.625 wide cut in three for pieces 1 to 3.
    EXPECT_NEAR(at(*piece(1).obj).x, -1.875f, 1e-4f);
    // Each slot is 5.625 / 3 = 1.875 wide, so the centres lie one slot apart around x = 0.
    EXPECT_NEAR(at(*piece(2).obj).x, 0.0f, 1e-4f);
    EXPECT_NEAR(at(*piece(3).obj).x, 1.875f, 1e-4f);
    EXPECT_FALSE(rainbowBox().enabled());
    press(at(*piece(0).obj));
    EXPECT_FALSE(piece(0).selected) << "the touch lands on the cloud";
    release(at(*piece(0).obj));
}

TEST_F(Level17, CloudSlidFourTenthsStaysAndChangesNothing) {
    auto& ui = *Ovrin::GameMng::GameUICtr::GameUICtr::instance;
    // Cleared first so that the hand-off, which sets it, would be noticed.
    ui.isRewardHint = false;
    const float x0 = at(cloud()).x;
    slide(0.4f);
    // Time for a cloud that was going to fly off to do so. Still being at x0 + 0.4 then means it
    // has come to rest.
    seconds(1.5f);
    EXPECT_NEAR(at(cloud()).x, x0 + 0.4f, 1e-3f);
    EXPECT_TRUE(cloud().activeSelf());
    EXPECT_FALSE(rainbowBox().enabled());
    EXPECT_TRUE(armed(0));
    EXPECT_FALSE(armed(1));
    EXPECT_FALSE(ui.isRewardHint);
}

TEST_F(Level17, CloudSlidSixTenthsFliesOffUncoversTheRainbowAndHandsTheHintOn) {
    auto& ui = *Ovrin::GameMng::GameUICtr::GameUICtr::instance;
    ui.isRewardHint = false;
    hints()._OnclickHint(); // a paid hint on the cloud: only the cloud's collider is left on
    EXPECT_TRUE(hints().obj_hints[0].Hint->activeSelf());
    const glm::vec2 grip = at(cloud()) + glm::vec2(0.0f, 0.45f);
    // The drag is written out instead of using slide(), because the checks below fall between
    // crossing the threshold and letting go.
    press(grip);
    moveTo(grip + glm::vec2(0.3f, 0.0f));
    moveTo(grip + glm::vec2(0.6f, 0.0f));
    EXPECT_TRUE(rainbowBox().enabled()) << "past the threshold the rainbow opens at once";
    EXPECT_FALSE(hints().obj_hints[0].Hint->activeSelf()) << "the cloud's marker goes";
    EXPECT_TRUE(armed(0)) << "the hint moves on only at the release";
    release(grip + glm::vec2(0.6f, 0.0f));
    EXPECT_FALSE(armed(0));
    EXPECT_TRUE(armed(1));
    EXPECT_TRUE(ui.isRewardHint);
    // The paid hint had left just one collider on. The release has to turn them all back on, or
    // the other pieces could not be picked.
    for (auto& c : hints().obj_collider)
        EXPECT_TRUE(c.box->enabled());
    seconds(0.6f);
    EXPECT_GT(at(cloud()).x, 1.5f) << "on its way to x = speed";
    seconds(1.0f);
    // The cloud is hidden rather than destroyed, so node() can still find it.
    EXPECT_FALSE(cloud().activeSelf()) << "gone once it passes x = 5";
    dropOnSpot(0);
    EXPECT_TRUE(piece(0).istrue);
}

TEST_F(Level17, AnyPlacementCheersTheSunAndTheRainbowEndsItsHint) {
    auto& lv = level<level17>();
    eng::Node& eye = node("eye");
    // Piece 1 is placed with the cloud still in the way, which shows that the row does not depend
    // on the rainbow.
    dropOnSpot(1);
    EXPECT_FALSE(eye.activeSelf()) << "a placement hides the sad face";
    EXPECT_TRUE(armed(0)) << "only the cloud and the rainbow move hints";
    // Well past the threshold, so the hint moves to record 1. The hint click below needs that to
    // show the rainbow's marker.
    slide(1.0f);
    seconds(1.5f);
    hints()._OnclickHint(); // the rainbow's hint: its marker shows
    EXPECT_TRUE(hints().obj_hints[1].Hint->activeSelf());
    dropOnSpot(0);
    EXPECT_TRUE(piece(0).istrue);
    EXPECT_FALSE(armed(1));
    EXPECT_FALSE(hints().obj_hints[1].Hint->activeSelf());
    // Pieces 1 and 0 are in; sliding the cloud adds nothing to the count.
    EXPECT_EQ(lv.ValueCorrect, 2);
    dropOnSpot(2);
    dropOnSpot(3);
    // The log is read right after the last release, with no wait in between.
    EXPECT_TRUE(eng::Log::contains("================== Win ======================"));
    EXPECT_EQ(lv.ValueCorrect, 0);
}

TEST_F(Level17, AWrongDropFliesBackWithoutAWin) {
    auto& lv = level<level17>();
    const glm::vec2 home = at(*piece(3).obj);
    dropAway(3, {-2.0f, 3.0f});
    EXPECT_FALSE(piece(3).istrue);
    EXPECT_NEAR(at(*piece(3).obj).x, home.x, 1e-4f);
    EXPECT_NEAR(at(*piece(3).obj).y, home.y, 1e-4f);
    EXPECT_EQ(lv.ValueCorrect, 0);
    // Only an accepted placement may hide the sad face, so it must still show here.
    EXPECT_TRUE(node("eye").activeSelf());
}

} // namespace
