// Level 27: two placements, then the tap is turned by its own drag; only the turn leads to
// the win check, 0.3 s later, and it counts once however long the drag goes on.
#include "ShippedLevel.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "game/GameCtr.hpp"
#include "levels/Drag_lv27.hpp"
#include "levels/level27.hpp"

using namespace snapfit::test;

namespace {

constexpr const char* kWin = "================== Win ======================";

struct Level27 : ShippedLevel {
    void SetUp() override { ASSERT_TRUE(start(27)); }
    eng::Node& tap() { return node("tap_handle"); }
    // Presses the tap's lever and pulls it `pull` world units over `frames` frames, then holds.
    void pullTap(glm::vec2 pull, int frames, int hold) {
        const glm::vec2 c = at(tap());
        press(c);
        for (int i = 1; i <= frames; ++i) moveTo(c + pull * (static_cast<float>(i) / static_cast<float>(frames)));
        steps(hold);
    }
};

TEST_F(Level27, TapDoesNothingBeforeTwoPlacements) {
    auto& lv = level<level27>();
    dropOnSpot(0);
    pullTap({0.4f, -0.4f}, 6, 30);
    release(at(tap()));
    EXPECT_EQ(lv.ValueCorrect, 1);
    EXPECT_FALSE(node("water").activeSelf());
    EXPECT_FALSE(Drag_lv27::instance->isCheckRotate);
    EXPECT_TRUE(tap().getComponent<eng::BoxCollider2D>()->enabled());
}

TEST_F(Level27, PlacementsAloneNeverWinEvenWhenTheyReachTheCount) {
    auto& lv = level<level27>();
    lv.curValueCorrect = 2;
    dropOnSpot(1);
    EXPECT_TRUE(armed(0)) << "record 0 still armed: the turn's record waits";
    EXPECT_FALSE(armed(2));
    dropOnSpot(0);
    EXPECT_TRUE(armed(2)) << "both placed: the turn is hinted next";
    EXPECT_FALSE(armed(0));
    EXPECT_FALSE(armed(1));
    steps(60);
    EXPECT_EQ(lv.indexCheckMouse, 2);
    EXPECT_FALSE(eng::Log::contains(kWin));
}

TEST_F(Level27, TurnAfterTwoPlacementsWinsThreeTenthsLaterAndCountsOnce) {
    auto& lv = level<level27>();
    auto& game = *Ovrin::GameMng::GameCtr::GameCtr::instance;
    const int levelNumber = game._index;
    dropOnSpot(0);
    dropOnSpot(1);
    // A slow pull that goes on well after the turn: every drag frame queues a check.
    const glm::vec2 c = at(tap());
    press(c);
    moveTo(c + glm::vec2(0.2f, -0.2f));
    steps(13); // a little over 0.2 s since the first drag frame: the first check has run
    EXPECT_TRUE(Drag_lv27::instance->isCheckRotate);
    EXPECT_TRUE(eng::Log::contains("==============Xoay============"));
    EXPECT_TRUE(node("water").activeSelf());
    EXPECT_FALSE(tap().getComponent<eng::BoxCollider2D>()->enabled());
    EXPECT_FALSE(armed(2));
    EXPECT_EQ(lv.ValueCorrect, 3);
    EXPECT_FALSE(eng::Log::contains(kWin));
    for (int i = 0; i < 40; ++i) moveTo(c + glm::vec2(0.2f + 0.02f * static_cast<float>(i), -0.2f));
    release(c);
    EXPECT_TRUE(eng::Log::contains(kWin));
    EXPECT_EQ(game._index, levelNumber + 1) << "won once";
    EXPECT_EQ(lv.ValueCorrect, 0);
    int turns = 0;
    for (const auto& line : eng::Log::ring()) turns += line == "==============Xoay============";
    EXPECT_EQ(turns, 1);
    for (auto& s : lv.Skeleton_human) EXPECT_EQ(s->currentAnimation(0), "happy");
    EXPECT_NEAR(tap().transform().localEulerAngles().z, 180.0f, 0.01f);
}

} // namespace
