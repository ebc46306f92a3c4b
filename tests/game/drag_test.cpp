/*
 * Plays whole drags on small levels and checks picking, lifting, placing, returning, the hint
 * hand-off and the win. A press selects pieces, moves carry them, and a release compares pieces
 * with their targets, then either counts them in ValueCorrect or sends them back to their slots.
 * When the count is full, the win steps run within that same frame. Slots are laid out in the
 * first frame after a level is built, so tests step once before they read positions. The last
 * tests set up DragBase by hand and call its layout or win check themselves.
 */
#include "GameWorld.hpp"
#include "levels/level1.hpp"
#include "levels/level2.hpp"
#include "levels/level3.hpp"

#include <cmath>

using namespace snapfit::test;

namespace {

// A standard level with a single-precision tolerance of 0.8, to compare with level 1's tolerance of the double 0.8.
struct FloatPointEight : dm::StandardLevel {
    FloatPointEight() : StandardLevel([] {
        dm::LevelTable t;
        t.tolerance = 0.8f;
        return t;
    }()) {}
};

struct ToleranceCase {
    const char* script;
    float dx;
    bool placed;
};

class DropTolerance : public ::testing::TestWithParam<ToleranceCase> {};

// Piece 1 stands at x = 0 after the layout, so the differences below are exact.
TEST_P(DropTolerance, BoundsAndPrecision) {
    const ToleranceCase c = GetParam();
    GameWorld w;
    w.buildScene();
    dm::StandardLevel* lv = nullptr;
    // Target 1 lies dx to the right of the resting piece and dx below the height -3.2. With dx =
    // 0.5 the straight distance is about 0.71, yet level2 accepts it: the limit holds for each
    // axis by itself.
    const std::array<glm::vec2, 3> targets = {{{-1, 3}, {c.dx, -3.2f - c.dx}, {1, 3}}};
    if (std::string(c.script) == "level2") lv = &w.buildLevel<level2>(targets);
    else if (std::string(c.script) == "level1") lv = &w.buildLevel<level1>(targets);
    else lv = &w.buildLevel<FloatPointEight>(targets);
    w.step(); // layout
    ASSERT_FLOAT_EQ(lv->Puzzles[1].obj->transform().position().x, 0.0f);
    // Nothing is picked up, but the release still compares resting pieces with their targets.
    // Piece 1 is thus judged where it stands, and no lift offset enters the difference.
    w.press({2.5f, 4.5f}); // nowhere near a piece
    w.release({2.5f, 4.5f});
    EXPECT_EQ(lv->Puzzles[1].istrue, c.placed) << c.script << " dx=" << c.dx;
    EXPECT_EQ(lv->ValueCorrect, c.placed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, DropTolerance,
    ::testing::Values(ToleranceCase{"level2", 0.5f, true}, ToleranceCase{"level2", std::nextafter(0.5f, 1.0f), false},
                      ToleranceCase{"level2", -0.5f, true}, ToleranceCase{"level2", 0.49f, true},
                      // The double 0.8: the float 0.8 is a hair above the decimal 0.8, so it flies back.
                      ToleranceCase{"level1", 0.8f, false}, ToleranceCase{"level1", 0.79f, true},
                      ToleranceCase{"float08", 0.8f, true}, ToleranceCase{"float08", std::nextafter(0.8f, 1.0f), false}));

struct Drag : ::testing::Test {
    GameWorld w;
    dm::StandardLevel* lv = nullptr;
    void SetUp() override {
        w.buildScene();
        lv = &w.buildLevel<level2>();
        w.step();
    }
    glm::vec2 pos(int k) const { return glm::vec2(lv->Puzzles[static_cast<std::size_t>(k)].obj->transform().position()); }
};

// Each piece has its own sideways lift: 0.8, 0.1 and -0.2 for pieces 0, 1 and 2, with 0.8 upwards
// for all three. Piece 2 rests at x = 1.875, so in the hand it is drawn at 1.675.
TEST_F(Drag, PickShowsThePieceLiftedByTheStandardOffsets) {
    const glm::vec2 p0 = pos(0), p2 = pos(2);
    w.press(p0);
    EXPECT_NEAR(pos(0).x, p0.x + 0.8f, 1e-4f);
    EXPECT_NEAR(pos(0).y, p0.y + 0.8f, 1e-4f);
    EXPECT_TRUE(lv->Puzzles[0].selected);
    w.release(p0);
    w.press(p2);
    EXPECT_NEAR(pos(2).x, p2.x - 0.2f, 1e-4f);
    EXPECT_NEAR(pos(2).y, p2.y + 0.8f, 1e-4f);
    auto* r = lv->Puzzles[2].obj->getComponent<eng::SpriteRenderer>();
    EXPECT_EQ(r->sprite->name, "drag2");
    EXPECT_FLOAT_EQ(lv->Puzzles[2].obj->transform().localScale().x, 1.1f);
    w.release(p2 + glm::vec2(0.0f, 2.0f)); // far from its target: back to the row, resting look
    EXPECT_NEAR(pos(2).x, p2.x, 1e-4f);
    EXPECT_NEAR(pos(2).y, p2.y, 1e-4f);
    EXPECT_EQ(r->sprite->name, "rest2");
    EXPECT_FLOAT_EQ(lv->Puzzles[2].obj->transform().localScale().x, 0.9f);
}

TEST_F(Drag, TwoPiecesSharingANameBothFollowWithTheirOwnOffsets) {
    // A press selects pieces by node name, so a shared name picks up both, although the touch hits
    // the collider of one.
    lv->Puzzles[1].obj->setName("piece0");
    const glm::vec2 p0 = pos(0), p1 = pos(1);
    w.press(p0);
    ASSERT_TRUE(lv->Puzzles[0].selected && lv->Puzzles[1].selected);
    w.moveTo(p0 + glm::vec2(0.3f, 0.2f));
    EXPECT_NEAR(pos(0).x, p0.x + 0.3f + 0.8f, 1e-4f);
    EXPECT_NEAR(pos(1).x, p1.x + 0.3f + 0.1f, 1e-4f);
    EXPECT_NEAR(pos(1).y, p1.y + 0.2f + 0.8f, 1e-4f);
}

TEST_F(Drag, InputBlockFreezesAHeldPiece) {
    const glm::vec2 p0 = pos(0);
    w.press(p0);
    const glm::vec2 held = pos(0);
    w.popups->isRaycastDragLevel = true;
    w.moveTo(p0 + glm::vec2(1.0f, 1.0f));
    w.release(p0 + glm::vec2(1.0f, 1.0f));
    EXPECT_NEAR(pos(0).x, held.x, 1e-5f);
    EXPECT_TRUE(lv->Puzzles[0].selected) << "a blocked release neither places nor returns";
    w.popups->isRaycastDragLevel = false;
    // The distance between touch and piece from the first press is still in force, so x becomes
    // -1.875 + 2.0 + 0.8 = 0.925 without a jump to the finger.
    w.press(p0 + glm::vec2(2.0f, 2.5f)); // a touch on no piece: the held one follows it again
    EXPECT_NEAR(pos(0).x, p0.x + 2.0f + 0.8f, 1e-4f);
    w.release(p0);
    EXPECT_FALSE(lv->Puzzles[0].selected);
}

TEST_F(Drag, HintHandOffInTheOrderOneZeroTwo) {
    Hint_Level& h = *Hint_Level::instance;
    // Reads the three flags afresh at each call. One hint is armed at a time, for the first piece
    // in the order 0, 1, 2 that is not placed: placing 1 leaves 0 armed, placing 0 then skips 1
    // and arms 2, and placing 2 arms none.
    auto armed = [&h] { return std::array<bool, 3>{h.obj_hints[0].isOnclickHint, h.obj_hints[1].isOnclickHint, h.obj_hints[2].isOnclickHint}; };
    EXPECT_EQ(armed(), (std::array<bool, 3>{true, false, false}));
    w.dragPieceTo(1, {0, 2});
    EXPECT_TRUE(lv->Puzzles[1].istrue);
    EXPECT_EQ(armed(), (std::array<bool, 3>{true, false, false}));
    w.dragPieceTo(0, {-1, 1});
    EXPECT_EQ(armed(), (std::array<bool, 3>{false, false, true}));
    w.dragPieceTo(2, {1, 1});
    EXPECT_EQ(armed(), (std::array<bool, 3>{false, false, false}));
}

TEST_F(Drag, PlacementHidesItsMarkerReenablesCollidersAndRearmsTheHintButton) {
    Hint_Level& h = *Hint_Level::instance;
    w.ui->isRewardHint = false;
    h._OnclickHint(); // a paid hint: marker 0 shown, only collider 0 left enabled
    EXPECT_TRUE(h.obj_hints[0].Hint->activeSelf());
    EXPECT_TRUE(h.obj_collider[0].box->enabled());
    EXPECT_FALSE(h.obj_collider[1].box->enabled());
    w.dragPieceTo(0, {-1, 1});
    EXPECT_FALSE(h.obj_hints[0].Hint->activeSelf());
    EXPECT_TRUE(h.obj_collider[1].box->enabled());
    EXPECT_TRUE(w.ui->isRewardHint);
    EXPECT_TRUE(eng::Log::contains("Dung VI TRI"));
}

// A release with empty hands runs the same comparison as a real drop. The recorded slots must
// match the layout, or the whole row would shift here.
TEST_F(Drag, ReleaseWithNothingHeldKeepsRestingPiecesInTheirSlots) {
    const glm::vec2 before[3] = {pos(0), pos(1), pos(2)};
    w.press({2.5f, 4.0f});
    w.release({-2.5f, 0.0f});
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(pos(k).x, before[k].x, 1e-5f);
        EXPECT_NEAR(pos(k).y, before[k].y, 1e-5f);
    }
}

TEST_F(Drag, KeptHeightRowCentresPiecesInEqualSlots) {
    // 1080 x 1920 at half-height 5: the view is 5.625 units wide.
    EXPECT_NEAR(pos(0).x, -1.875f, 1e-4f);
    // Three slots of 5.625 / 3 = 1.875 have their centres at -1.875, 0 and 1.875. This kind of row
    // sets x alone and leaves the height. IninitStartPos has to hold the result, since a missed
    // piece returns there.
    EXPECT_NEAR(pos(1).x, 0.0f, 1e-4f);
    EXPECT_NEAR(pos(2).x, 1.875f, 1e-4f);
    EXPECT_NEAR(pos(2).y, -3.2f, 1e-4f);
    EXPECT_NEAR(lv->Puzzles[2].IninitStartPos.x, 1.875f, 1e-4f);
}

// What had happened when the win image appeared, to check the order of the win steps.
struct WinSnapshot : eng::Component {
    GameWorld* w = nullptr;
    bool seen = false;
    // Apart from nextShown, these and the counters below start at values the win tests do not
    // expect, so a field that was not recorded fails its check.
    bool rewardHint = true, particles = false, nextShown = false;
    int index = 0, count = -1, vibrations = -1, winPlays = -1;
    std::string term;
    void onEnable() override {
        // The component can be enabled before w is set, and again later; just the first enabling
        // with a world is recorded.
        if (seen || !w) return;
        seen = true;
        rewardHint = w->ui->isRewardHint;
        particles = static_cast<bool>(w->ui->Particle_Spawn);
        index = w->game->_index;
        term = w->game->currentTerm;
        count = w->level->ValueCorrect;
        nextShown = w->btnNext->node().activeSelf();
        vibrations = eng::Device::vibrations();
        winPlays = eng::VirtualAudioBackend::active()->playCount("win");
    }
};

// The snapshot has to hang on the win image before the last drag, because showing that image
// triggers onEnable. The third drag completes the level. The component belongs to its node, so
// snap is valid as long as w.
template <class Script> void winWithSnapshot(GameWorld& w, WinSnapshot*& snap) {
    w.buildScene();
    w.buildLevel<Script>();
    snap = &w.imgWin->node().addComponent<WinSnapshot>();
    snap->w = &w;
    w.step();
    w.dragPieceTo(0, {-1, 1});
    w.dragPieceTo(1, {0, 2});
    w.dragPieceTo(2, {1, 1});
}

TEST(WinSequence, StandardStepsRunInOrderInTheFrameOfTheLastPlacement) {
    GameWorld w;
    WinSnapshot* snap = nullptr;
    winWithSnapshot<level2>(w, snap);
    ASSERT_TRUE(snap->seen);
    // The numbers in these remarks are win steps, and step 6 shows the image. Steps 1 to 5 must
    // have left their mark in the snapshot, while 7 to 9 must be missing from it and appear in the
    // checks further down.
    EXPECT_FALSE(snap->rewardHint);  // 1 before 6
    EXPECT_TRUE(snap->particles);    // 2 before 6
    EXPECT_EQ(snap->index, 2);       // 3 before 6
    EXPECT_EQ(snap->term, "q_lv2");  // 4 before 6
    EXPECT_EQ(snap->count, 0);       // 5 before 6
    EXPECT_FALSE(snap->nextShown);   // 7 after 6
    EXPECT_EQ(snap->vibrations, 0);  // 8 after 6
    EXPECT_EQ(snap->winPlays, 0);    // 9 after 6
    // ... and all of it in the frame of the last placement:
    EXPECT_EQ(eng::Log::count("Dung VI TRI"), 3u);
    EXPECT_TRUE(w.btnNext->node().activeSelf());
    EXPECT_TRUE(w.imgWin->node().activeSelf());
    EXPECT_TRUE(w.ui->Particle_Spawn);
    EXPECT_EQ(eng::Device::vibrations(), 1);
    EXPECT_TRUE(w.winSource->isPlaying());
    EXPECT_TRUE(w.clapSource->isPlaying());
    EXPECT_EQ(eng::Log::count("================== Win ======================"), 1u);
    for (auto& p : w.level->Puzzles) EXPECT_FALSE(p.obj->activeSelf());
    // After the win, releases change nothing and the count stays at 0.
    w.press({0, 0});
    w.release({0, 0});
    // The count went back to 0 during the win. If the placed pieces were counted again, three of
    // them would start a second win and move _index to 3.
    EXPECT_EQ(w.level->ValueCorrect, 0);
    EXPECT_EQ(w.game->_index, 2);
}

TEST(WinSequence, LevelOneUpdatesTheQuestionOnlyAfterShowingTheWin) {
    GameWorld w;
    WinSnapshot* snap = nullptr;
    winWithSnapshot<level1>(w, snap);
    ASSERT_TRUE(snap->seen);
    EXPECT_FALSE(snap->rewardHint);
    EXPECT_TRUE(snap->particles);
    EXPECT_EQ(snap->index, 2);
    EXPECT_EQ(snap->term, "q_lv1") << "level 1 runs step 4 after step 7";
    EXPECT_EQ(snap->count, 0);
    EXPECT_EQ(w.game->currentTerm, "q_lv2");
    EXPECT_EQ(eng::Device::vibrations(), 1);
    // Pieces 0 and 1 are worn by the character, never shown as targets; piece 2's target shows.
    EXPECT_FALSE(w.level->Puzzles[0].objTarget->activeSelf());
    EXPECT_FALSE(w.level->Puzzles[1].objTarget->activeSelf());
    EXPECT_TRUE(w.level->Puzzles[2].objTarget->activeSelf());
    EXPECT_TRUE(eng::Log::contains("==============1 ==========="));
    EXPECT_TRUE(eng::Log::contains("==============2 ==========="));
}

TEST(LevelTemplateSafety, StandardScriptWithTwoPiecesLogsInsteadOfReadingPastTheEnd) {
    GameWorld w;
    w.buildScene();
    auto& lv = w.buildLevel<level2>();
    lv.Puzzles.pop_back();
    Hint_Level::instance->obj_hints.pop_back();
    w.step();
    w.dragPieceTo(1, {0, 2}); // hand-off looks at piece 2 and hint 2, which do not exist
    EXPECT_TRUE(lv.Puzzles[1].istrue);
    EXPECT_TRUE(eng::Log::contains("addresses piece 2 but the level has 2 pieces"));
}

} // namespace

namespace {

template <dm::LevelTable::Row row> struct RowLevel : dm::StandardLevel {
    // The row is a template parameter because buildLevel creates the level by type. rowLowered is
    // set for both kinds, but QuarterRow ignores it and stays at -2.5.
    RowLevel() : StandardLevel([] {
        dm::LevelTable t;
        t.row = row;
        t.rowLowered = -1.0f;
        return t;
    }()) {}
};

// A view 6 units wide from x = -3 (600 x 1000 pixels at half-height 5).
TEST(RowLayout, QuarterRowAndTheRowOneUnitLower) {
    struct Case {
        const char* name;
        float y;
    };
    auto positions = [](auto& w, auto& lv) {
        eng::Screen::setSize(600, 1000);
        w.step();
        std::vector<glm::vec2> out;
        for (auto& p : lv.Puzzles) out.push_back(glm::vec2(p.obj->transform().position()));
        return out;
    };
    {
        GameWorld w;
        w.buildScene();
        auto& lv = w.buildLevel<RowLevel<dm::LevelTable::Row::QuarterRow>>();
        const auto at = positions(w, lv);
        for (int k = 0; k < 3; ++k) {
            // Three slots of 6 / 3 = 2 have their centres at -2, 0 and 2. The height is a quarter
            // of the view above its bottom, -5 + 10 / 4 = -2.5, and the lowered row adds
            // rowLowered to that.
            EXPECT_NEAR(at[static_cast<std::size_t>(k)].x, -2.0f + 2.0f * static_cast<float>(k), 1e-4f);
            EXPECT_NEAR(at[static_cast<std::size_t>(k)].y, -2.5f, 1e-4f);
        }
    }
    {
        GameWorld w;
        w.buildScene();
        auto& lv = w.buildLevel<RowLevel<dm::LevelTable::Row::QuarterRowLowered>>();
        const auto at = positions(w, lv);
        EXPECT_NEAR(at[1].y, -3.5f, 1e-4f);
        EXPECT_NEAR(lv.Puzzles[1].IninitStartPos.y, -3.5f, 1e-4f) << "the slot is recorded after the layout";
    }
}

TEST(RowLayout, LevelThreeSitsOneUnitBelowTheQuarterRow) {
    GameWorld w;
    w.buildScene();
    auto& lv = w.buildLevel<level3>();
    w.step(); // 1080 x 1920: the view runs from y = -5 to 5
    for (auto& p : lv.Puzzles) EXPECT_NEAR(p.obj->transform().position().y, -3.5f, 1e-4f);
}

// DragBase's own table: quarter row, a hold half a unit right of the touch, follow
// (0.3, 0.3), tolerance 0.5; a placement counts and logs but checks no win.
TEST(BaseDragPass, DefaultTablePicksFollowsAndPlaces) {
    GameWorld w;
    w.buildScene();
    w.step();
    eng::Scene& s = *w.scene;
    eng::Node& root = s.createInactiveNode("base_level", w.levelParent);
    auto& lv = root.addComponent<dm::DragBase>();
    eng::Node& piece = s.createNode("piece", &root);
    piece.transform().setPosition(glm::vec2(1.0f, 0.0f));
    piece.addComponent<eng::SpriteRenderer>().sprite = testSprite("rest");
    piece.addComponent<eng::BoxCollider2D>();
    eng::Node& target = s.createInactiveNode("target", &root);
    target.transform().setPosition(glm::vec2(0.5f, 2.0f));
    eng::Node& rest = s.createInactiveNode("rest", &root);
    rest.addComponent<eng::SpriteRenderer>().sprite = testSprite("rest");
    dm::DragBase::Objects o;
    o.obj = eng::Ref<eng::Node>(&piece);
    o.objTarget = eng::Ref<eng::Node>(&target);
    o.spriteObj = eng::Ref<eng::Node>(&rest);
    lv.Puzzles.push_back(o);
    // One placement already reaches the required count, so a missing win at the end is not for
    // want of pieces.
    lv.curValueCorrect = 1;
    root.setActive(true);
    w.step();
    // Order matters: ScreenCam moves the piece into its slot and loadPosStart records where it
    // stands. The other way round, a missed piece would return to (1, 0).
    lv.ScreenCam();
    EXPECT_NEAR(piece.transform().position().y, -2.5f, 1e-4f) << "a quarter of the view up from its bottom";
    EXPECT_NEAR(piece.transform().position().x, 0.0f, 1e-4f) << "one slot: the middle";
    lv.loadPosStart();

    w.press(glm::vec2(0.0f, -2.5f));
    EXPECT_NEAR(piece.transform().position().x, -0.2f, 1e-4f) << "touch - 0.5 + 0.3";
    EXPECT_NEAR(piece.transform().position().y, -2.2f, 1e-4f) << "touch + 0.3";
    // DropPoint turns the follow rule around, giving the touch that puts the piece on its target:
    // 0.5 + 0.5 - 0.3 = 0.7 and 2 - 0.3 = 1.7.
    const std::optional<glm::vec2> drop = lv.DropPoint(0);
    ASSERT_TRUE(drop);
    EXPECT_NEAR(drop->x, 0.7f, 1e-4f);
    EXPECT_NEAR(drop->y, 1.7f, 1e-4f);
    w.moveTo(*drop + glm::vec2(0.6f, 0.0f)); // just out of reach
    w.release(*drop + glm::vec2(0.6f, 0.0f));
    EXPECT_FALSE(lv.Puzzles[0].istrue);
    EXPECT_NEAR(piece.transform().position().x, 0.0f, 1e-4f) << "back in its slot";
    w.press(glm::vec2(0.0f, -2.5f));
    w.moveTo(*drop);
    // Cleared so that the search for Win below sees this release alone.
    eng::Log::clearRing();
    w.release(*drop);
    EXPECT_TRUE(lv.Puzzles[0].istrue);
    EXPECT_TRUE(target.activeSelf());
    EXPECT_FALSE(piece.activeSelf());
    EXPECT_EQ(lv.ValueCorrect, 1);
    EXPECT_TRUE(eng::Log::contains("Dung VI TRI"));
    EXPECT_FALSE(eng::Log::contains("Win")) << "the framework leaves the win check to its level";
}

TEST(BaseWinCheck, CompletesAtTheRequiredCountAndNotOneBelow) {
    GameWorld w;
    w.buildScene();
    w.step();
    // LevelComplete compares the two counters, so they are set by hand and no pieces are needed.
    auto& lv = w.scene->createNode("base").addComponent<dm::DragBase>();
    lv.curValueCorrect = 3;
    lv.ValueCorrect = 2;
    lv.LevelComplete();
    EXPECT_EQ(w.game->_index, 1);
    EXPECT_FALSE(w.imgWin->node().activeSelf());
    lv.ValueCorrect = 3;
    lv.LevelComplete();
    EXPECT_EQ(w.game->_index, 2);
    EXPECT_TRUE(w.imgWin->node().activeSelf());
    EXPECT_TRUE(w.btnNext->node().activeSelf());
    EXPECT_EQ(lv.ValueCorrect, 3) << "the base check resets nothing";
}

} // namespace
