// Level 26: the plate, fork, knife and steak go in the order the locks allow (1, 2, 0, 3);
// the steak lives outside the row and, once eaten, takes the knife's target with it.
#include "ShippedLevel.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "levels/level26.hpp"

using namespace snapfit::test;

namespace {

struct Level26 : ShippedLevel {
    void SetUp() override { ASSERT_TRUE(start(26)); }
};

TEST_F(Level26, RowHoldsThreePiecesAndTheSteakWaitsAtItsHome) {
    auto& lv = level<level26>();
    ASSERT_EQ(lv.Puzzles.size(), 4u);
    const float x0 = at(*piece(0).obj).x, x1 = at(*piece(1).obj).x, x2 = at(*piece(2).obj).x;
    EXPECT_LT(x0, x1);
    EXPECT_LT(x1, x2);
    EXPECT_NEAR(x1 - x0, x2 - x1, 1e-4f); // three equal slots across the view
    EXPECT_NEAR(x0 + x2, 0.0f, 1e-4f);
    // The steak has no row slot; its home is the posMeat marker, compared in local coordinates
    // without z.
    EXPECT_EQ(glm::vec2(piece(3).obj->transform().localPosition()), glm::vec2(lv.posMeat->transform().localPosition()));
}

TEST_F(Level26, KnifeWaitsForPlateAndForkThenArmsTheSteaksHint) {
    auto& lv = level<level26>();
    // Piece 0 is the knife, 1 the plate, 2 the fork and 3 the steak. As on the other locked
    // levels, a set `istrue` before placement means locked.
    const glm::vec2 knifeHome = piece(0).IninitStartPos;
    dropOnSpot(0); // locked: flies back
    EXPECT_EQ(at(*piece(0).obj), knifeHome);
    EXPECT_FALSE(piece(0).objTarget->activeSelf());
    EXPECT_EQ(lv.ValueCorrect, 0);
    EXPECT_TRUE(armed(0));

    dropOnSpot(1);
    EXPECT_FALSE(piece(2).istrue) << "the plate unlocks the fork";
    // Hint records follow the order of the steps, not the piece indices: record 0 is armed at the
    // start, 1 after the plate, 2 after the fork and 3 after the knife.
    EXPECT_TRUE(armed(1));
    dropOnSpot(2);
    EXPECT_FALSE(piece(0).istrue) << "the fork unlocks the knife";
    EXPECT_TRUE(armed(2));
    EXPECT_TRUE(piece(3).istrue) << "the steak is still locked";

    dropOnSpot(0);
    EXPECT_TRUE(piece(0).objTarget->activeSelf());
    EXPECT_FALSE(piece(3).istrue);
    // Three accepted placements; the knife's first, refused drop was not counted.
    EXPECT_EQ(lv.ValueCorrect, 3);
    for (int r = 0; r < 3; ++r) EXPECT_FALSE(armed(r)) << "record " << r;
    EXPECT_TRUE(armed(3));
}

TEST_F(Level26, SteakDroppedAwayGoesHomeAndEatenTakesItsTargetAndTheKnifes) {
    auto& lv = level<level26>();
    const glm::vec3 home = lv.posMeat->transform().localPosition();
    // This order is required: each placement unlocks the next piece, and the last one frees the
    // steak.
    for (int k : {1, 2, 0}) dropOnSpot(k);
    dropAway(3, {0.0f, -2.5f}); // well away from the plate
    EXPECT_EQ(piece(3).obj->transform().localPosition(), home);
    // Clear here means unlocked and not placed, so the steak can be tried again from its home.
    EXPECT_FALSE(piece(3).istrue);
    EXPECT_FALSE(eng::Log::contains("================== Win ======================"));

    dropOnSpot(3);
    // A placement normally leaves its target showing, as the knife's did. The steak's ends hidden
    // and takes the knife's along, while the plate's stays.
    EXPECT_FALSE(piece(3).objTarget->activeSelf()) << "eaten";
    EXPECT_FALSE(piece(0).objTarget->activeSelf()) << "the knife goes with it";
    EXPECT_TRUE(piece(1).objTarget->activeSelf());
    EXPECT_TRUE(eng::Log::contains("================== Win ======================"));
    EXPECT_FALSE(lv.Cloud->activeSelf());
    EXPECT_EQ(lv.Skeleton_human->currentAnimation(0), "happy");
}

} // namespace
