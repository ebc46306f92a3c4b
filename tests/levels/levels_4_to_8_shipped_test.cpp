// Levels 4 to 8 as they ship: each carries its own script, and a piece let go well away from
// its spot flies back to its slot without counting, while its spot's piece still lands.
#include "ShippedLevel.hpp"
#include "levels/SpriteTop_lv4.hpp"
#include "levels/level5_Drag.hpp"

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

// Loading a level again while it is on show (the developer panel's jump): the new copy's
// companion takes over from the outgoing one and the level is still won through it.
struct Reloaded : ShippedLevel {
    void reload(int n) {
        auto& game = *Ovrin::GameMng::GameCtr::GameCtr::instance;
        ASSERT_TRUE(game.GenerateObject(n));
        steps(3);
        script = game.newObj->getComponent<Ovrin::GameMng::DragManager::DragBase>();
    }
    // Slides a handle `dy` world units in steps and lets go there.
    void slide(const eng::Node& handle, float dy) {
        const glm::vec2 c = at(handle);
        press(c);
        for (int i = 1; i <= 12; ++i) moveTo(c + glm::vec2(0.0f, dy * static_cast<float>(i) / 12.0f));
        release(c + glm::vec2(0.0f, dy));
    }
};

TEST_F(Reloaded, LevelFiveKeepsItsHandle) {
    ASSERT_TRUE(start(5));
    reload(5);
    ASSERT_TRUE(level5_Drag::instance);
    EXPECT_FALSE(level5_Drag::instance->node().pendingDestroy());
    EXPECT_EQ(Ovrin::GameMng::GameCtr::GameCtr::instance->newObj->findDescendant("handle"), &level5_Drag::instance->node());
    for (int k = 0; k < 3; ++k) dropOnSpot(k);
    slide(level5_Drag::instance->node(), -2.0f);
    seconds(0.5f);
    EXPECT_TRUE(node("img_win").activeSelf());
}

TEST_F(Reloaded, LevelFourKeepsItsHood) {
    ASSERT_TRUE(start(4));
    reload(4);
    dropOnSpot(1);
    dropOnSpot(2);
    dropOnSpot(0);
    ASSERT_TRUE(SpriteTop_lv4::instance);
    EXPECT_FALSE(SpriteTop_lv4::instance->node().pendingDestroy());
    slide(SpriteTop_lv4::instance->node(), -2.0f);
    EXPECT_TRUE(node("img_win").activeSelf());
}

} // namespace
