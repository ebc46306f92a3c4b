// Where a held piece sits in levels 23 to 30: at its pick-time position moved by the touch's
// travel plus the follow offset minus the level's grab adjustment for that piece.
#include "ShippedLevel.hpp"

using namespace snapfit::test;

namespace {

struct Lift {
    int level;
    int piece;
    glm::vec2 lift; // follow offset minus grab adjustment
};

void PrintTo(const Lift& l, std::ostream* os) { *os << "level " << l.level << " piece " << l.piece; }

struct HeldPiece : ShippedLevel, ::testing::WithParamInterface<Lift> {};

TEST_P(HeldPiece, FollowsTheTouchLiftedByItsLevelsOffsets) {
    const Lift& c = GetParam();
    ASSERT_TRUE(start(c.level));
    const glm::vec2 centre = at(*piece(c.piece).obj);
    press(centre);
    ASSERT_TRUE(piece(c.piece).selected);
    const glm::vec2 travel(-0.6f, 1.1f);
    moveTo(centre + travel);
    const glm::vec2 held = at(*piece(c.piece).obj);
    EXPECT_NEAR(held.x, centre.x + travel.x + c.lift.x, 0.01f);
    EXPECT_NEAR(held.y, centre.y + travel.y + c.lift.y, 0.01f);
}

// The standard follow offset is (0.3, 0.3) everywhere; a piece without a grab adjustment of its
// own (level 26's steak) keeps its record's hold of (0, 0) and so jumps to the touch plus (0.3, 0.3).
INSTANTIATE_TEST_SUITE_P(Levels23To30, HeldPiece, ::testing::Values(
    Lift{23, 0, {0.8f, 0.8f}}, Lift{23, 1, {0.1f, 0.8f}}, Lift{23, 2, {-0.5f, 0.8f}},
    Lift{24, 0, {0.8f, 0.8f}}, Lift{24, 1, {0.3f, 0.8f}}, Lift{24, 2, {-0.7f, 1.3f}},
    Lift{25, 0, {0.8f, 0.8f}}, Lift{25, 1, {0.3f, 0.8f}}, Lift{25, 2, {-0.7f, 1.3f}},
    Lift{26, 0, {0.8f, 0.8f}}, Lift{26, 1, {0.3f, 0.8f}}, Lift{26, 2, {-0.7f, 1.3f}}, Lift{26, 3, {0.3f, 0.3f}},
    Lift{27, 0, {0.5f, 0.5f}}, Lift{27, 1, {-0.2f, 0.8f}},
    Lift{28, 0, {0.8f, 0.8f}}, Lift{28, 1, {0.1f, 0.8f}}, Lift{28, 2, {-0.5f, 0.8f}},
    Lift{29, 0, {0.8f, 0.8f}}, Lift{29, 1, {0.1f, 0.8f}}, Lift{29, 2, {-0.5f, 0.8f}},
    Lift{30, 0, {0.5f, 0.5f}}, Lift{30, 1, {-0.2f, 0.8f}}));

} // namespace
