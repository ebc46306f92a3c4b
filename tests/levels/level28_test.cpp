// Level 28: the win comes half a second after the last placement, with the smoke (Boom) shown
// during the wait and destroyed by the win.
#include "ShippedLevel.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "engine/ui/Image.hpp"
#include "levels/level28.hpp"
#include "ui/PlayUI.hpp"

using namespace snapfit::test;

namespace {

constexpr const char* kWin = "================== Win ======================";

struct Level28 : ShippedLevel {
    void SetUp() override { ASSERT_TRUE(start(28)); }
    bool winShown() { return Ovrin::GameMng::GameUICtr::PlayUIMng::PlayUI::instance->img_win->node().activeSelf(); }
};

TEST_F(Level28, WinComesHalfASecondAfterTheLastPlacementBehindTheSmoke) {
    auto& lv = level<level28>();
    dropAway(0, {0.0f, 2.5f}); // a wrong drop flies back and starts nothing
    EXPECT_FALSE(piece(0).istrue);
    EXPECT_FALSE(lv.Boom->activeSelf());
    for (int k = 0; k < 3; ++k) dropOnSpot(k);
    EXPECT_TRUE(lv.Boom->activeSelf());
    EXPECT_EQ(lv.ValueCorrect, 0) << "counted back at once, so the win runs once";
    // Frames last 1/60 s, so 25 of them make about 0.42 s, still short of the half second; the 0.3
    // s added below brings the total to about 0.72 s.
    steps(25);
    EXPECT_FALSE(eng::Log::contains(kWin));
    EXPECT_FALSE(winShown());
    EXPECT_TRUE(lv.Boom);
    seconds(0.3f);
    EXPECT_TRUE(eng::Log::contains(kWin));
    EXPECT_TRUE(winShown());
    EXPECT_FALSE(lv.Boom) << "the smoke is gone";
    EXPECT_EQ(lv.Skeleton_human->currentAnimation(0), "beauty witch");
    // Win lines are counted here, not just looked for, because contains() would stay true however
    // many more wins followed; a further second must leave the count unchanged.
    const auto wins = std::count(eng::Log::ring().begin(), eng::Log::ring().end(), std::string(kWin));
    seconds(1.0f);
    EXPECT_EQ(std::count(eng::Log::ring().begin(), eng::Log::ring().end(), std::string(kWin)), wins);
}

TEST_F(Level28, SmokeAlreadyGoneWhenTheWinComesIsNoFault) {
    auto& lv = level<level28>();
    for (int k = 0; k < 3; ++k) dropOnSpot(k);
    // Destroying the smoke by hand leaves lv.Boom empty while the delayed win is still pending, so
    // the win has to run without that node; 0.6 s is enough to get past the wait.
    scene.destroy(*lv.Boom);
    seconds(0.6f);
    EXPECT_TRUE(eng::Log::contains(kWin));
    EXPECT_TRUE(winShown());
}

TEST_F(Level28, LevelReplacedDuringTheWaitNeverWins) {
    for (int k = 0; k < 3; ++k) dropOnSpot(k);
    auto& game = *Ovrin::GameMng::GameCtr::GameCtr::instance;
    ASSERT_TRUE(game.GenerateObject(27)); // the developer panel's jump
    // One second is twice the wait, so a win still pending from the replaced level would have
    // reached the log or the screen by now.
    seconds(1.0f);
    EXPECT_FALSE(eng::Log::contains(kWin));
    EXPECT_FALSE(winShown());
}

} // namespace
