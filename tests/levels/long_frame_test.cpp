// A long frame (a slow phone, a busy machine): the finger lifts off one piece on its spot and
// lands on the next before the game steps again. Both touches are the player's.
#include "ShippedLevel.hpp"

using namespace snapfit::test;

namespace {

using LongFrame = ShippedLevel;

TEST_F(LongFrame, ADropAndTheNextPressBeforeAStepAreBothKept) {
    ASSERT_TRUE(start(1));
    press(at(*piece(0).obj));
    const std::optional<glm::vec2> drop0 = script->DropPoint(0);
    ASSERT_TRUE(drop0);
    moveTo(*drop0);
    // Lift on the spot and touch piece 1, all before the next step.
    const glm::vec2 next = at(*piece(1).obj);
    pointer.release(px(*drop0));
    pointer.move(px(next));
    pointer.press(px(next));
    steps(2);
    EXPECT_TRUE(piece(0).istrue) << "the drop on its spot counts";
    EXPECT_TRUE(piece(1).selected) << "and the next touch holds piece 1";
    const std::optional<glm::vec2> drop1 = script->DropPoint(1);
    ASSERT_TRUE(drop1);
    moveTo(*drop1);
    release(*drop1);
    EXPECT_TRUE(piece(1).istrue);
}

} // namespace
