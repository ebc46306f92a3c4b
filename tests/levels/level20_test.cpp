// Level 20: two placements counted by lv20, then the suitcase dragged shut counts once as the
// last step; level20, for a template without the case, on a fixture.
#include "../game/GameWorld.hpp"
#include "ShippedLevel.hpp"
#include "levels/Lv20_DragCase.hpp"
#include "levels/level20.hpp"
#include "levels/lv20.hpp"
#include "ui/GameUICtr.hpp"

using namespace snapfit::test;

namespace {

constexpr const char* kWin = "==========================WIN=====================";

struct Level20 : ShippedLevel {
    void SetUp() override { ASSERT_TRUE(start(20)); }
    eng::Node& suitcase() { return node("suitcase"); }
    // Presses the case and drags it `dy` over a few frames, holding on for `hold` frames.
    void dragCase(float dy, int hold = 30, bool letGo = true) {
        const glm::vec2 c = at(suitcase());
        press(c);
        for (int i = 1; i <= 4; ++i)
            moveTo(c + glm::vec2(0.0f, dy * static_cast<float>(i) / 4.0f));
        steps(hold);
        if (letGo) release(c + glm::vec2(0.0f, dy));
    }
};

TEST_F(Level20, CaseDraggedBeforeTwoPlacementsCountsNothing) {
    auto& lv = level<lv20>();
    dropOnSpot(0);
    EXPECT_EQ(lv.indexCheckMouse, 1);
    dragCase(-0.5f);
    EXPECT_EQ(lv.ValueCorrect, 1);
    EXPECT_TRUE(suitcase().getComponent<eng::BoxCollider2D>()->enabled());
    EXPECT_FALSE(node("case_closed").activeSelf());
    EXPECT_FALSE(eng::Log::contains("==============Xoay============"));
}

TEST_F(Level20, AfterTwoPlacementsADragShutsTheCaseOnceAndWins) {
    auto& lv = level<lv20>();
    auto& game = *Ovrin::GameMng::GameCtr::GameCtr::instance;
    auto& ui = *Ovrin::GameMng::GameUICtr::GameUICtr::instance;
    const int levelNumber = game._index;
    dropOnSpot(0);
    dropOnSpot(1);
    EXPECT_EQ(lv.indexCheckMouse, 2);
    EXPECT_FALSE(eng::Log::contains(kWin)) << "placements alone do not finish it";
    ui.isRewardHint = true;
    const int vibrations = eng::Device::vibrations();
    // A long drag that keeps moving after the case shuts: every frame of it queues a check.
    const glm::vec2 c = at(suitcase());
    press(c);
    for (int i = 1; i <= 40; ++i)
        moveTo(c + glm::vec2(0.0f, -0.03f * static_cast<float>(i)));
    release(c + glm::vec2(0.0f, -1.2f));
    steps(30);
    EXPECT_EQ(eng::Log::count("==============Xoay============"), 1u) << "counted once";
    EXPECT_EQ(eng::Log::count(kWin), 1u);
    EXPECT_EQ(game._index, levelNumber + 1);
    EXPECT_EQ(lv.ValueCorrect, 0);
    EXPECT_TRUE(node("img_win").activeSelf());
    EXPECT_TRUE(node("btn_next").activeSelf());
    EXPECT_FALSE(suitcase().getComponent<eng::BoxCollider2D>()->enabled());
    EXPECT_TRUE(node("case_closed").activeSelf()) << "the case shows shut";
    EXPECT_FALSE(node("lid_open").activeSelf());
    // A plain win: no shake, no hint-button change.
    EXPECT_EQ(eng::Device::vibrations(), vibrations);
    EXPECT_TRUE(ui.isRewardHint);
}

TEST_F(Level20, ATinyDragOrATapDoesNotShutTheCase) {
    auto& lv = level<lv20>();
    dropOnSpot(0);
    dropOnSpot(1);
    dragCase(-0.04f);
    EXPECT_EQ(lv.ValueCorrect, 2);
    EXPECT_FALSE(eng::Log::contains(kWin));
    dragCase(-0.3f);
    EXPECT_TRUE(eng::Log::contains(kWin));
}

TEST_F(Level20, AWrongDropFliesBackWithoutAWin) {
    auto& lv = level<lv20>();
    const glm::vec2 home = at(*piece(1).obj);
    dropAway(1, {-1.5f, 3.5f});
    EXPECT_FALSE(piece(1).istrue);
    EXPECT_NEAR(at(*piece(1).obj).x, home.x, 1e-4f);
    EXPECT_NEAR(at(*piece(1).obj).y, home.y, 1e-4f);
    EXPECT_EQ(lv.indexCheckMouse, 0);
    EXPECT_EQ(lv.ValueCorrect, 0);
}

// Loading level 20 again while it is on show (the developer panel): the new case must not
// take the outgoing one for a live duplicate and destroy itself.
TEST_F(Level20, LoadedAgainItKeepsItsCase) {
    auto& game = *Ovrin::GameMng::GameCtr::GameCtr::instance;
    ASSERT_TRUE(game.GenerateObject(20));
    steps(3);
    ASSERT_TRUE(Lv20_DragCase::instance);
    EXPECT_FALSE(Lv20_DragCase::instance->node().pendingDestroy());
    EXPECT_EQ(Lv20_DragCase::instance->lv20.get(), game.newObj.get());
    script = game.newObj->getComponent<Ovrin::GameMng::DragManager::DragBase>();
    dropOnSpot(0);
    dropOnSpot(1);
    const glm::vec2 c = at(Lv20_DragCase::instance->node());
    press(c);
    for (int i = 1; i <= 4; ++i)
        moveTo(c + glm::vec2(0.0f, -0.1f * static_cast<float>(i)));
    steps(20);
    release(c);
    EXPECT_TRUE(eng::Log::contains(kWin));
}

TEST(Level20Fixture, StandardLevelWithPieceTwoAtPointEightAndTheStandardWin) {
    GameWorld w;
    w.buildScene();
    auto& lv = w.buildLevel<level20>();
    w.step();
    w.dragPieceTo(0, {-1, 1});
    w.dragPieceTo(1, {0, 2});
    EXPECT_EQ(lv.ValueCorrect, 2);
    EXPECT_TRUE(Hint_Level::instance->obj_hints[2].isOnclickHint);
    w.dragPieceTo(2, {1, 1});
    EXPECT_TRUE(w.imgWin->node().activeSelf());
    EXPECT_EQ(w.game->_index, 2);
    EXPECT_EQ(eng::Device::vibrations(), 1);
    EXPECT_FALSE(lv.Puzzles[0].obj->activeSelf());
}

} // namespace
