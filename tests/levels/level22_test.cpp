// Level 22: the hungry pets play "happy" once all three are fed, and not before.
#include "ShippedLevel.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "levels/level22.hpp"

using namespace snapfit::test;

namespace {

struct Level22 : ShippedLevel {
    void SetUp() override { ASSERT_TRUE(start(22)); }
    // Reads track 0 and returns a std::string, so comparisons go by text and not by pointer. The
    // named node must carry a skeleton, as the component is dereferenced unchecked.
    std::string playing(const char* who) {
        return std::string(node(who).getComponent<eng::SkeletonAnimation>()->currentAnimation(0));
    }
};

TEST_F(Level22, AllThreePlayHappyAtTheWinAndNotBefore) {
    // Two of three are fed, and even those two pets must still look hungry: the change belongs to
    // the win, not to each placement.
    dropOnSpot(0);
    dropOnSpot(1);
    for (const char* who : {"rabbit", "dog", "cat"})
        EXPECT_EQ(playing(who), "hungry") << who;
    dropOnSpot(2);
    EXPECT_TRUE(eng::Log::contains("================== Win ======================"));
    for (const char* who : {"rabbit", "dog", "cat"})
        EXPECT_EQ(playing(who), "happy") << who;
    steps(40);
    for (const char* who : {"rabbit", "dog", "cat"})
        EXPECT_EQ(playing(who), "happy") << who << " keeps looping";
}

TEST_F(Level22, CheckAnimSkeletonPlaysHappyOnTrackZeroLooping) {
    // Called directly with nothing placed, which tests the animation change apart from the win.
    level<level22>().CheckAnimSkeleton();
    steps(90); // longer than one "happy" loop
    for (const char* who : {"rabbit", "dog", "cat"}) {
        auto* s = node(who).getComponent<eng::SkeletonAnimation>();
        EXPECT_EQ(std::string(s->currentAnimation(0)), "happy") << who;
        // After 90 frames, or 1.5 seconds, a single play would have completed; not being complete
        // shows that it loops.
        EXPECT_FALSE(s->isComplete(0)) << who;
    }
}

TEST_F(Level22, AWrongDropFliesBackAndNobodyEats) {
    const glm::vec2 home = at(*piece(0).obj);
    dropAway(0, {2.5f, 1.0f});
    EXPECT_FALSE(piece(0).istrue);
    EXPECT_NEAR(at(*piece(0).obj).x, home.x, 1e-4f);
    EXPECT_NEAR(at(*piece(0).obj).y, home.y, 1e-4f);
    EXPECT_EQ(playing("rabbit"), "hungry");
}

} // namespace
