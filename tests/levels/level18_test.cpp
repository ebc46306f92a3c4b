// Level 18: the cake's layers unlock one another, bottom, top, cherry.
#include "ShippedLevel.hpp"
#include "levels/level18.hpp"

using namespace snapfit::test;

namespace {

struct Level18 : ShippedLevel {
    void SetUp() override { ASSERT_TRUE(start(18)); }
};

TEST_F(Level18, CherryFliesBackUntilTheTopLayerIsInThenTheSameDropPlacesIt) {
    auto& lv = level<level18>();
    // The flag has two meanings: a placed piece has it set, and so does a piece that is still
    // locked. Unlocking clears it, and placing the piece sets it again.
    ASSERT_TRUE(piece(1).istrue && piece(2).istrue) << "the template locks the top layer and the cherry";
    const glm::vec2 home = at(*piece(2).obj);
    // DropPoint() gives a landing point for a locked piece too, so each refusal below comes from
    // the lock and not from a bad aim.
    dropOnSpot(2);
    EXPECT_NEAR(at(*piece(2).obj).x, home.x, 1e-4f) << "locked: back to the row";
    EXPECT_EQ(lv.ValueCorrect, 0);
    dropOnSpot(1);
    EXPECT_EQ(lv.ValueCorrect, 0) << "the top layer waits for the bottom one";
    dropOnSpot(0);
    EXPECT_EQ(lv.ValueCorrect, 1);
    EXPECT_FALSE(piece(1).istrue) << "the bottom layer unlocks the top one";
    EXPECT_TRUE(piece(2).istrue);
    EXPECT_TRUE(armed(1)) << "and its hint";
    EXPECT_NEAR(at(*piece(1).obj).x, script->Puzzles[1].IninitStartPos.x, 1e-4f) << "still in its row slot";
    // One layer in is not enough: the cherry depends on the top layer, not on the count.
    dropOnSpot(2);
    EXPECT_EQ(lv.ValueCorrect, 1) << "the cherry still waits";
    dropOnSpot(1);
    EXPECT_EQ(lv.ValueCorrect, 2);
    EXPECT_FALSE(piece(2).istrue);
    EXPECT_TRUE(armed(2));
    EXPECT_FALSE(armed(1));
    dropOnSpot(2);
    EXPECT_TRUE(eng::Log::contains("================== Win ======================"));
    // Six drops were made and three accepted; a refused drop must not log this line.
    EXPECT_EQ(eng::Log::count("Dung VI TRI"), 3u);
}

TEST_F(Level18, AWrongDropFliesBackWithoutAWin) {
    const glm::vec2 home = at(*piece(0).obj);
    dropAway(0, {1.0f, 3.5f});
    EXPECT_FALSE(piece(0).istrue);
    EXPECT_NEAR(at(*piece(0).obj).x, home.x, 1e-4f);
    EXPECT_NEAR(at(*piece(0).obj).y, home.y, 1e-4f);
    // Still set means still locked, since a refused bottom layer must not start the chain.
    EXPECT_TRUE(piece(1).istrue) << "nothing unlocked";
    EXPECT_FALSE(eng::Log::contains("Dung VI TRI"));
}

} // namespace
