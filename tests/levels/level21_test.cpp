// Level 21: each egg fills its hollow, one hollow hidden per placement.
#include "ShippedLevel.hpp"
#include "levels/level21.hpp"

using namespace snapfit::test;

namespace {

struct Level21 : ShippedLevel {
    void SetUp() override { ASSERT_TRUE(start(21)); }
    // Entry i stands for node cicrle_(i + 1). These numbers do not follow the piece indices: piece
    // 1 fills cicrle_1, piece 0 fills cicrle_3 and piece 2 fills cicrle_2.
    std::array<bool, 3> shown() {
        return {node("cicrle_1").activeSelf(), node("cicrle_2").activeSelf(), node("cicrle_3").activeSelf()};
    }
};

TEST_F(Level21, EachPlacementHidesItsOwnHollow) {
    EXPECT_EQ(shown(), (std::array<bool, 3>{true, true, true}));
    // Pieces go in out of index order, so a hollow picked by the number of placements instead of
    // by piece would show up as the wrong entry.
    dropOnSpot(1);
    EXPECT_EQ(shown(), (std::array<bool, 3>{false, true, true})) << "piece 1 fills cicrle_1 only";
    dropOnSpot(0);
    EXPECT_EQ(shown(), (std::array<bool, 3>{false, true, false})) << "piece 0 fills cicrle_3";
    // Pieces 1 and 0 are done, so the hint has to rest on the one piece left.
    EXPECT_TRUE(armed(2)) << "the standard hand-off goes on as usual";
    dropOnSpot(2);
    EXPECT_EQ(shown(), (std::array<bool, 3>{false, false, false}));
    EXPECT_TRUE(eng::Log::contains("================== Win ======================"));
}

TEST_F(Level21, AWrongDropFliesBackAndLeavesTheHollows) {
    const glm::vec2 home = at(*piece(2).obj);
    dropAway(2, {-3.0f, 1.0f}); // well left of the nest, below it
    EXPECT_FALSE(piece(2).istrue);
    EXPECT_NEAR(at(*piece(2).obj).x, home.x, 1e-4f);
    EXPECT_NEAR(at(*piece(2).obj).y, home.y, 1e-4f);
    EXPECT_EQ(shown(), (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(level<level21>().ValueCorrect, 0);
}

} // namespace
