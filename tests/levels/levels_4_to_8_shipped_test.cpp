// Levels 4 to 8 as they ship: each carries its own script, and a piece let go well away from
// its spot flies back to its slot without counting, while its spot's piece still lands.
#include "ShippedLevel.hpp"

using namespace snapfit::test;

namespace {

struct ShippedCase {
    int level;
    const char* script;
    int piece; // the first piece the level's locks let go on
};

struct Shipped : ShippedLevel, ::testing::WithParamInterface<ShippedCase> {};

TEST_P(Shipped, AWrongDropFliesBackWithoutAWinAndTheRightOneLands) {
    const ShippedCase c = GetParam();
    ASSERT_TRUE(start(c.level));
    EXPECT_EQ(script->typeName(), c.script);
    auto& p = piece(c.piece);
    const glm::vec2 slot = p.IninitStartPos;
    const glm::vec2 spot(p.objTarget->transform().position());
    // let go two units off its spot, across the picture
    press(at(*p.obj));
    const std::optional<glm::vec2> drop = script->DropPoint(c.piece);
    ASSERT_TRUE(drop);
    moveTo(*drop + glm::vec2(spot.x > 0 ? -2.0f : 2.0f, 0.5f));
    release(*drop + glm::vec2(spot.x > 0 ? -2.0f : 2.0f, 0.5f));
    EXPECT_FALSE(p.istrue);
    EXPECT_FALSE(p.objTarget->activeSelf());
    EXPECT_EQ(glm::vec2(p.obj->transform().position()), slot) << "back in its slot";
    EXPECT_EQ(script->ValueCorrect, 0);
    EXPECT_FALSE(node("img_win").activeSelf());
    dropOnSpot(c.piece);
    EXPECT_TRUE(p.istrue);
    EXPECT_TRUE(p.objTarget->activeSelf());
    EXPECT_EQ(script->ValueCorrect, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, Shipped,
                         ::testing::Values(ShippedCase{4, "lv4", 1}, ShippedCase{5, "level5", 0},
                                           ShippedCase{6, "level6", 0}, ShippedCase{7, "level7", 0},
                                           ShippedCase{8, "level8", 0}),
                         [](const ::testing::TestParamInfo<ShippedCase>& i) { return "lv" + std::to_string(i.param.level); });

} // namespace
