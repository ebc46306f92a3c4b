// Level 29: after the win a blast shows for half a second, then the rocket (with the parts on
// it) rises at 5 units a second and is removed once above world y = 10.
#include "ShippedLevel.hpp"
#include "engine/core/Time.hpp"
#include "levels/Move_Level29.hpp"
#include "levels/level29.hpp"

using namespace snapfit::test;

namespace {

struct Level29 : ShippedLevel {
    void SetUp() override { ASSERT_TRUE(start(29)); }
};

TEST_F(Level29, RocketWaitsOutTheBlastThenRisesFiveUnitsASecondAndIsRemovedAboveTen) {
    auto& lv = level<level29>();
    eng::Ref<eng::Node> rocket(&node("rocket"));
    const float padY = at(*rocket).y;
    for (int k = 0; k < 3; ++k) dropOnSpot(k);
    ASSERT_TRUE(eng::Log::contains("================== Win ======================"));
    EXPECT_TRUE(lv.Boom->activeSelf());
    EXPECT_FALSE(lv.isMove);
    steps(29);
    EXPECT_FLOAT_EQ(at(*rocket).y, padY) << "still on the pad during the blast";
    steps(2);
    EXPECT_TRUE(lv.isMove);
    EXPECT_FALSE(lv.Boom->activeSelf());
    const float y0 = at(*rocket).y;
    steps(30);
    EXPECT_NEAR(at(*rocket).y - y0, 2.5f, 1e-3f);
    EXPECT_TRUE(piece(2).objTarget->activeInHierarchy()) << "the nose cone flies with it";
    EXPECT_NEAR(at(*piece(2).objTarget).y - at(*rocket).y, 1.55f, 1e-3f);
    // Removed at the end of the frame in which it passes y = 10, and not before.
    float last = at(*rocket).y;
    for (int frames = 0; rocket && frames < 600; ++frames) {
        last = at(*rocket).y;
        step();
    }
    EXPECT_FALSE(rocket);
    EXPECT_LE(last, 10.0f);
    EXPECT_GT(last + 5.0f / 60.0f, 10.0f);
}

TEST_F(Level29, ReloadingTheLevelOverItselfKeepsTheNewLevel) {
    auto& game = *Ovrin::GameMng::GameCtr::GameCtr::instance;
    const eng::Ref<eng::Node> first = game.newObj;
    ASSERT_TRUE(game.GenerateObject(29));
    const eng::Ref<eng::Node> second = game.newObj;
    steps(2);
    EXPECT_FALSE(first);
    ASSERT_TRUE(second) << "the new level must not remove itself";
    EXPECT_EQ(level29::instance.get(), second->getComponent<level29>());
    EXPECT_TRUE(Move_Level29::instance);
}

} // namespace
