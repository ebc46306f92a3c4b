// Levels 9 to 15: the order lock, the tolerances, the charger levels and the levels whose
// row leaves one piece in the picture.
#include "../game/GameWorld.hpp"
#include "engine/audio/VirtualAudio.hpp"
#include "levels/level10.hpp"
#include "levels/level11.hpp"
#include "levels/level12.hpp"
#include "levels/level13.hpp"
#include "levels/level14.hpp"
#include "levels/level15.hpp"
#include "levels/level9.hpp"
#include "levels/lv10.hpp"

#include <cmath>

using namespace snapfit::test;

namespace {

glm::vec2 at(const dm::DragBase::Objects& p) { return glm::vec2(p.obj->transform().position()); }

// What the win had done when the phone buzzed and when the jingle started.
template <class Script> struct Probe : Script {
    // Both start at -1, so a hook that never ran fails the comparison with 0 or 1.
    int winPlaysAtBuzz = -1, buzzesAtJingle = -1;
    // Starts true, the failing value, so a win that never buzzes cannot pass the check that the
    // pieces were hidden first.
    bool piecesShownAtBuzz = true;
    // Records the state before handing on to the script's own vibration, so the buzz itself is not
    // yet counted. One piece still active is enough to make piecesShownAtBuzz true.
    void vibration() override {
        winPlaysAtBuzz = eng::VirtualAudioBackend::active()->playCount("win");
        piecesShownAtBuzz = false;
        for (auto& p : this->Puzzles) piecesShownAtBuzz = piecesShownAtBuzz || p.obj->activeSelf();
        Script::vibration();
    }
    // Reads the buzz count before the script starts its jingle: 1 means the vibration came first,
    // 0 means the jingle did.
    void SoundWin() override {
        buzzesAtJingle = eng::Device::vibrations();
        Script::SoundWin();
    }
};

struct WinOrderCase {
    const char* name;
    bool jingleFirst; // the win sound before the vibration
};

// Plays a whole level with the probe in place of the script and then reads what each hook saw. The
// two counts must be opposite: with the jingle first, one play is on record at the buzz and no
// buzz at the jingle.
template <class Script> void checkWinOrder(const WinOrderCase& c) {
    GameWorld w;
    w.buildScene();
    auto& lv = w.buildLevel<Probe<Script>>();
    // A set istrue on an unplaced piece acts as a lock, which would turn away drops made in the
    // order 0, 1, 2 if the script did not release them.
    for (auto& p : lv.Puzzles) p.istrue = false; // no order lock in this fixture
    w.step();
    w.dragPieceTo(0, {-1, 1});
    w.dragPieceTo(1, {0, 2});
    w.dragPieceTo(2, {1, 1});
    ASSERT_TRUE(w.imgWin->node().activeSelf()) << c.name;
    EXPECT_FALSE(lv.piecesShownAtBuzz) << c.name << ": the pieces are hidden before the buzz";
    EXPECT_EQ(lv.winPlaysAtBuzz, c.jingleFirst ? 1 : 0) << c.name;
    EXPECT_EQ(lv.buzzesAtJingle, c.jingleFirst ? 0 : 1) << c.name;
    EXPECT_EQ(eng::Device::vibrations(), 1) << c.name;
    EXPECT_EQ(w.game->_index, 2) << c.name;
}

TEST(LevelsNineToFifteen, WinBuzzesAndPlaysTheJingleAfterThePiecesVanish) {
    checkWinOrder<level9>({"level9", false});
    checkWinOrder<level10>({"level10", false});
    checkWinOrder<level11>({"level11", false});
    checkWinOrder<level12>({"level12", false});
    // The one script of the five that plays its jingle before the vibration.
    checkWinOrder<level13>({"level13", true});
}

// A piece let go well away from its spot flies back to its slot, and nothing is won.
template <class Script> void checkWrongDrop(const char* name) {
    GameWorld w;
    w.buildScene();
    auto& lv = w.buildLevel<Script>();
    w.step();
    // Read after the first step, when the row has been laid out; a position taken earlier could
    // differ from the slot the piece returns to.
    const glm::vec2 slot = at(lv.Puzzles[0]);
    // Piece 0 belongs at (-1, 1), so this drop is 3 units off in x and 2.5 in y, far outside the
    // tolerances tested here.
    w.dragPieceTo(0, {2.0f, 3.5f});
    EXPECT_FALSE(lv.Puzzles[0].istrue) << name;
    EXPECT_NEAR(at(lv.Puzzles[0]).x, slot.x, 1e-4f) << name;
    EXPECT_NEAR(at(lv.Puzzles[0]).y, slot.y, 1e-4f) << name;
    EXPECT_FALSE(lv.Puzzles[0].objTarget->activeSelf()) << name;
    EXPECT_EQ(lv.ValueCorrect, 0) << name;
    EXPECT_FALSE(w.imgWin->node().activeSelf()) << name;
}

TEST(LevelsNineToFifteen, AWrongDropFliesBackWithoutAWin) {
    checkWrongDrop<level9>("level9");
    checkWrongDrop<level10>("level10");
    checkWrongDrop<lv10>("lv10");
    checkWrongDrop<level11>("level11");
    checkWrongDrop<level12>("level12");
    checkWrongDrop<level13>("level13");
    checkWrongDrop<level14>("level14");
    checkWrongDrop<level15>("level15");
}

TEST(LevelsNineToFifteen, PieceTwoIsGrabbedPointEightToTheRight) {
    GameWorld w;
    w.buildScene();
    auto& lv = w.buildLevel<level11>();
    w.step();
    const glm::vec2 p2 = at(lv.Puzzles[2]);
    w.press(p2);
    EXPECT_NEAR(at(lv.Puzzles[2]).x, p2.x - 0.5f, 1e-4f); // follow 0.3 minus grab 0.8
    // The same follow of 0.3 minus a grab of -0.5 in y gives the rise of 0.8.
    EXPECT_NEAR(at(lv.Puzzles[2]).y, p2.y + 0.8f, 1e-4f);
}

// ---- Level 9 ----------------------------------------------------------------------

struct SnowmanFixture : ::testing::Test {
    GameWorld w;
    level9* lv = nullptr;
    void SetUp() override {
        w.buildScene();
        lv = &w.buildLevel<level9>();
        // istrue has two meanings in this level: set before placement it locks the piece, and set
        // by a drop it marks the piece as placed. The tests therefore look at objTarget to tell a
        // placed ball from a locked one.
        lv->Puzzles[1].istrue = lv->Puzzles[2].istrue = true; // as the template presets them
        w.step();
    }
};

TEST_F(SnowmanFixture, BallsGoOnOnlyInTheOrderBottomMiddleHead) {
    const glm::vec2 slot2 = at(lv->Puzzles[2]);
    w.dragPieceTo(2, {1, 1}); // the head before the middle ball: back to the row
    // istrue is already true for the locked head, so the hidden target is what proves that the
    // drop was refused.
    EXPECT_FALSE(lv->Puzzles[2].objTarget->activeSelf());
    EXPECT_NEAR(at(lv->Puzzles[2]).x, slot2.x, 1e-4f);
    EXPECT_EQ(lv->ValueCorrect, 0);
    w.dragPieceTo(1, {0, 2}); // the middle ball before the bottom one: back as well
    EXPECT_FALSE(lv->Puzzles[1].objTarget->activeSelf());
    w.dragPieceTo(0, {-1, 1});
    EXPECT_TRUE(lv->Puzzles[0].istrue);
    // False here means open for placement, not failed: the lock flag has been cleared and the next
    // good drop will set it again.
    EXPECT_FALSE(lv->Puzzles[1].istrue) << "the bottom ball unlocks the middle one";
    EXPECT_TRUE(lv->Puzzles[2].istrue) << "... but not yet the head";
    EXPECT_TRUE(Hint_Level::instance->obj_hints[1].isOnclickHint) << "the hint moves on to the middle ball";
    // The head is tried again with one ball in, to show that the first placement opens one step of
    // the order and not the whole rest.
    w.dragPieceTo(2, {1, 1});
    EXPECT_FALSE(lv->Puzzles[2].objTarget->activeSelf());
    w.dragPieceTo(1, {0, 2});
    EXPECT_TRUE(lv->Puzzles[1].objTarget->activeSelf());
    w.dragPieceTo(2, {1, 1}); // the same drop as before now places the head
    EXPECT_TRUE(lv->Puzzles[2].objTarget->activeSelf());
    EXPECT_TRUE(w.imgWin->node().activeSelf());
}

// d is the offset used on both axes, and placed says whether a piece that far off still counts.
struct ToleranceCase {
    float d;
    bool placed;
};

// Piece 1 stands at x = 0 after the layout; its target sits d off on both axes.
TEST(SnowmanTolerance, PointNineComparedInDoublePrecision) {
    for (const ToleranceCase c : {ToleranceCase{0.85f, true}, ToleranceCase{0.9f, true},
                                  ToleranceCase{std::nextafter(0.9f, 1.0f), false}, ToleranceCase{-0.85f, true},
                                  ToleranceCase{0.95f, false}}) {
        GameWorld w;
        w.buildScene();
        // Piece 1 rests at (0, -3.2) and its target sits at (d, -3.2 - d). With d = 0.85 the
        // target is at (0.85, -4.05), so both axes are off by 0.85 and test the limit together.
        auto& lv = w.buildLevel<level9>({{{-1, 3}, {c.d, -3.2f - c.d}, {1, 3}}});
        w.step();
        // The offsets are exact only if the layout really puts the piece at x = 0, so this is
        // checked before the limit is tried.
        ASSERT_FLOAT_EQ(at(lv.Puzzles[1]).x, 0.0f);
        // A tap far from the row picks nothing up, yet the release still tests piece 1 where it
        // stands. No drag arithmetic can then round the offset, which matters when cases lie one
        // float apart.
        w.press({2.5f, 4.5f});
        w.release({2.5f, 4.5f});
        EXPECT_EQ(lv.Puzzles[1].istrue, c.placed) << "d = " << c.d;
    }
    // The float 0.9 lies just below the decimal 0.9, so it is inside; a float compare with
    // 0.9f would say the same, which is why the case above that matters is the next float up.
    GameWorld w;
    w.buildScene();
    // Calls the test directly with opposite signs, so the limit holds for offsets to either side.
    EXPECT_TRUE(w.buildLevel<level9>().WithinTolerance(0.9f, -0.9f));
    // One axis beyond the limit is enough to refuse, even with the other at exactly 0.
    EXPECT_FALSE(w.level->WithinTolerance(0.9000001f, 0.0f));
}

// ---- Level 10 ---------------------------------------------------------------------

TEST(LevelTen, ThreePieceScriptLogsEachPlacedPieceByName) {
    GameWorld w;
    w.buildScene();
    w.buildLevel<level10>();
    w.step();
    w.dragPieceTo(1, {0, 2});
    // The log ring is searched in order, so the entry after the name is the one written next.
    const auto& lines = eng::Log::ring();
    auto name = std::find(lines.begin(), lines.end(), "piece1");
    ASSERT_NE(name, lines.end());
    // Guards the read of the following entry: if the name were the last line, name + 1 would be
    // the end iterator and must not be dereferenced.
    ASSERT_NE(name + 1, lines.end());
    EXPECT_EQ(*(name + 1), "Dung VI TRI") << "the name comes just before the placement line";
    EXPECT_TRUE(eng::Log::contains("===================Hint 2==========="));
}

struct PhoneFixture : ::testing::Test {
    GameWorld w;
    lv10* lv = nullptr;
    eng::Node *charger = nullptr, *empty = nullptr, *full = nullptr;
    // The extra nodes hang under the level's root, the first child of levelParent, and are wired
    // into the script before the first step, since that step is already expected to hide the
    // charger.
    void SetUp() override {
        w.buildScene();
        lv = &w.buildLevel<lv10>();
        eng::Node& root = *w.levelParent->children().front();
        charger = &w.scene->createNode("charger", &root); // shown in the template: the script hides it
        empty = &w.scene->createNode("empty", &root);
        full = &w.scene->createInactiveNode("full", &root);
        lv->Sprite_Charger = eng::Ref<eng::Node>(charger);
        lv->sprite_Obj_unfinished = eng::Ref<eng::Node>(empty);
        lv->Sprite_obj_finished = eng::Ref<eng::Node>(full);
        // Two placements win here, which leaves piece 2 untouched in the row to show what the win
        // does to the remaining pieces.
        lv->curValueCorrect = 2;
        w.step();
    }
};

TEST_F(PhoneFixture, FirstFrameHidesTheChargerAndLaysOutTheQuarterRow) {
    EXPECT_FALSE(charger->activeSelf());
    EXPECT_NEAR(at(lv->Puzzles[0]).y, -2.5f, 1e-4f);
    // The middle of three slots is centred on x = 0, and the start position must hold it because
    // that is where a wrong drop returns to.
    EXPECT_NEAR(lv->Puzzles[1].IninitStartPos.x, 0.0f, 1e-4f);
}

TEST_F(PhoneFixture, PickHoldsAtScaleOneWithTheFrameworkOffsets) {
    const glm::vec2 p0 = at(lv->Puzzles[0]);
    w.press(p0);
    EXPECT_FLOAT_EQ(lv->Puzzles[0].obj->transform().localScale().x, 1.0f) << "not the template's 1.1";
    // With the follow of 0.3 on both axes, a shift of (-0.2, 0.3) corresponds to a grab of (0.5,
    // 0).
    EXPECT_NEAR(at(lv->Puzzles[0]).x, p0.x - 0.2f, 1e-4f);
    EXPECT_NEAR(at(lv->Puzzles[0]).y, p0.y + 0.3f, 1e-4f);
}

TEST_F(PhoneFixture, ChargerAppearsOnceWherePieceZeroWasDropped) {
    const glm::vec2 drop{-0.7f, 1.3f}; // 0.3 off its spot at (-1, 1): inside 0.5
    w.dragPieceTo(0, drop);
    ASSERT_TRUE(lv->Puzzles[0].istrue);
    EXPECT_FALSE(lv->Puzzles[0].objTarget->activeSelf()) << "no target is shown";
    EXPECT_TRUE(charger->activeSelf());
    EXPECT_NEAR(charger->transform().localPosition().x, drop.x, 1e-4f);
    EXPECT_NEAR(charger->transform().localPosition().y, drop.y, 1e-4f);
    EXPECT_FALSE(Hint_Level::instance->obj_hints[1].isOnclickHint) << "no hint step";
    // Off by 0.2 on both axes from its spot at (0, 2), so it is accepted. The drop point differs
    // clearly from the first one, so a charger that moved again would be noticed.
    w.dragPieceTo(1, {0.2f, 2.2f});
    ASSERT_TRUE(lv->Puzzles[1].istrue);
    EXPECT_NEAR(charger->transform().localPosition().x, drop.x, 1e-4f) << "the second placement leaves it";
    // The win: the full screen and the win image, and nothing else.
    EXPECT_FALSE(empty->activeSelf());
    EXPECT_TRUE(full->activeSelf());
    EXPECT_TRUE(w.imgWin->node().activeSelf());
    EXPECT_TRUE(w.btnNext->node().activeSelf());
    EXPECT_EQ(w.game->_index, 2);
    // Two pieces went in, so 0 means the win has reset the count.
    EXPECT_EQ(lv->ValueCorrect, 0);
    EXPECT_EQ(eng::Device::vibrations(), 0);
    EXPECT_FALSE(w.winSource->isPlaying());
    EXPECT_FALSE(w.ui->Particle_Spawn);
    EXPECT_TRUE(lv->Puzzles[2].obj->activeSelf()) << "the pieces are not hidden";
    EXPECT_TRUE(eng::Log::contains("==========================WIN====================="));
    EXPECT_EQ(w.game->currentTerm, "q_lv2") << "the next level opens under its own question";
}

// ---- Level 13 ---------------------------------------------------------------------

struct TabletFixture : ::testing::Test {
    GameWorld w;
    level13* lv = nullptr;
    eng::Node *charger = nullptr, *lit = nullptr;
    const glm::vec2 onSofa{-1.5f, -0.35f};
    void SetUp() override {
        w.buildScene();
        lv = &w.buildLevel<level13>();
        // Moved before the first step, so that the position on the sofa is the one the script
        // records as the piece's start.
        lv->Puzzles[1].obj->transform().setPosition(onSofa);
        eng::Node& root = *w.levelParent->children().front();
        charger = &w.scene->createInactiveNode("charger", &root);
        lit = &w.scene->createInactiveNode("lit", &root);
        lv->Sprite_Charger = eng::Ref<eng::Node>(charger);
        lv->Sprite_finished = eng::Ref<eng::Node>(lit);
        w.step();
    }
    bool armed(int r) const { return Hint_Level::instance->obj_hints[static_cast<std::size_t>(r)].isOnclickHint; }
    // Opens every marker by hand, so that one found hidden later was hidden by a placement, and
    // one still open was left alone.
    void showMarkers() {
        for (auto& h : Hint_Level::instance->obj_hints) h.Hint->setActive(true);
    }
};

TEST_F(TabletFixture, RowOfTwoSlotsLeavesTheTabletWhereItLies) {
    // 5.625 units wide, two slots: centres at -1.40625 and +1.40625.
    EXPECT_NEAR(at(lv->Puzzles[0]).x, -1.40625f, 1e-4f);
    // Two slots of 5.625 / 2 = 2.8125 units have their centres half a slot, 1.40625, from the
    // middle. Piece 2 takes the second slot because piece 1 is left out of the row.
    EXPECT_NEAR(at(lv->Puzzles[2]).x, 1.40625f, 1e-4f);
    EXPECT_NEAR(at(lv->Puzzles[0]).y, -3.2f, 1e-4f);
    EXPECT_NEAR(at(lv->Puzzles[1]).x, onSofa.x, 1e-4f);
    // The start position follows the sofa and not the row, which is what sends a wrong drop back
    // there.
    EXPECT_NEAR(lv->Puzzles[1].IninitStartPos.y, onSofa.y, 1e-4f);
    w.dragPieceTo(1, {2.0f, 3.0f}); // a wrong drop: back onto the sofa
    EXPECT_NEAR(at(lv->Puzzles[1]).x, onSofa.x, 1e-4f);
}

TEST_F(TabletFixture, CableFirstShowsTheChargerAndHandsTheHintToTheTablet) {
    showMarkers();
    // The cable is piece 2, but its placement works on record 0, which it shares with the plug;
    // the checks below therefore look at record 0 and expect record 2 to stay open.
    w.dragPieceTo(2, {1, 1});
    ASSERT_TRUE(lv->Puzzles[2].istrue);
    EXPECT_FALSE(lv->Puzzles[2].objTarget->activeSelf()) << "the cable shows the charger, not a target";
    EXPECT_TRUE(charger->activeSelf());
    EXPECT_FALSE(Hint_Level::instance->obj_hints[0].Hint->activeSelf()) << "the shared marker goes";
    EXPECT_TRUE(Hint_Level::instance->obj_hints[2].Hint->activeSelf()) << "record 2 is not touched";
    EXPECT_FALSE(armed(0));
    EXPECT_TRUE(armed(1));
    EXPECT_TRUE(w.ui->isRewardHint);
    w.dragPieceTo(1, {0, 2});
    EXPECT_TRUE(lv->Puzzles[1].objTarget->activeSelf()) << "only the tablet shows its target";
    EXPECT_FALSE(armed(1));
    EXPECT_FALSE(Hint_Level::instance->obj_hints[1].Hint->activeSelf());
    // The plug goes in last. It would hand the hint to the tablet as the cable did, but the tablet
    // is already placed, so record 1 has to stay disarmed.
    w.dragPieceTo(0, {-1, 1});
    EXPECT_FALSE(armed(1)) << "the tablet is in: nothing is armed again";
    EXPECT_TRUE(lit->activeSelf());
    EXPECT_TRUE(w.imgWin->node().activeSelf());
}

TEST_F(TabletFixture, TabletFirstDoesNotShowTheCharger) {
    w.dragPieceTo(1, {0, 2});
    ASSERT_TRUE(lv->Puzzles[1].istrue);
    EXPECT_FALSE(charger->activeSelf()) << "the charger comes with the plug or the cable";
    // With the tablet in first, the hint goes the other way, to the record shared by plug and
    // cable.
    EXPECT_TRUE(armed(0));
    w.dragPieceTo(0, {-1, 1});
    EXPECT_TRUE(charger->activeSelf());
    EXPECT_FALSE(armed(1)) << "the tablet is placed, so its hint is not armed again";
}

TEST(TabletTolerance, PointEightComparedInDoublePrecision) {
    // The float 0.8 lies just above the decimal 0.8, so against the double limit it is outside,
    // the reverse of 0.9 in level 9.
    for (const ToleranceCase c : {ToleranceCase{0.79f, true}, ToleranceCase{0.8f, false}}) {
        GameWorld w;
        w.buildScene();
        auto& lv = w.buildLevel<level13>({{{-2.5f, 3}, {c.d, -3.2f - c.d}, {2.5f, 3}}});
        // This level's row leaves piece 1 where it lies, so the test puts it at (0, -3.2) itself
        // to make the offset to the target exactly d on both axes.
        lv.Puzzles[1].obj->transform().setPosition(glm::vec2(0.0f, -3.2f));
        w.step();
        // A tap on an empty place again: the release tests the resting piece without a drag.
        w.press({2.5f, 4.5f});
        w.release({2.5f, 4.5f});
        EXPECT_EQ(lv.Puzzles[1].istrue, c.placed) << "d = " << c.d;
    }
}

// ---- Level 15 ---------------------------------------------------------------------

// What the win had done when the full-charge sign lit.
struct BoxProbe : level15 {
    // Both start true, the failing value, so they can turn false only if the hook ran and found
    // things hidden.
    bool piecesShown = true, winShown = true;
    int index = -1;
    // Must be set before the level is won, since WinHook reads the world through it without a
    // check.
    GameWorld* w = nullptr;
    // Takes its snapshot first and calls the real hook afterwards, so the values describe the
    // moment before the script's own step.
    void WinHook(int hook) override {
        piecesShown = false;
        for (auto& p : Puzzles) piecesShown = piecesShown || p.obj->activeSelf();
        index = w->game->_index;
        winShown = w->imgWin->node().activeSelf();
        level15::WinHook(hook);
    }
};

struct BoxFixture : ::testing::Test {
    GameWorld w;
    BoxProbe* lv = nullptr;
    eng::Node* sign = nullptr;
    const glm::vec2 lidAt{1.2f, 0.3f};
    void SetUp() override {
        w.buildScene();
        lv = &w.buildLevel<BoxProbe>();
        lv->w = &w;
        eng::Node& root = *w.levelParent->children().front();
        // The lid: a fourth piece, in the picture.
        eng::Node& lid = w.scene->createNode("lid", &root);
        lid.transform().setPosition(lidAt);
        lid.addComponent<eng::SpriteRenderer>().sprite = testSprite("lid");
        auto& box = lid.addComponent<eng::BoxCollider2D>();
        eng::Node& target = w.scene->createInactiveNode("lidTarget", &root);
        // The target at (-1, 2.5) is well away from the lid at (1.2, 0.3), so the resting lid
        // cannot be taken as placed.
        target.transform().setPosition(glm::vec2(-1.0f, 2.5f));
        dm::DragBase::Objects o;
        o.obj = eng::Ref<eng::Node>(&lid);
        o.objTarget = eng::Ref<eng::Node>(&target);
        o.spriteObj = o.spriteTemp = eng::Ref<eng::Node>(&lid);
        lv->Puzzles.push_back(o);
        // The lid counts towards the win: three cells alone must leave the level open.
        lv->curValueCorrect = 4;
        // The lid is appended to the pieces, the hints and the colliders alike, so index 3 means
        // the lid in all three lists. Adding to one without the others would break that match.
        Hint_Level::instance->obj_hints.push_back({false, eng::Ref<eng::Node>(&w.scene->createInactiveNode("hint3", &root)),
                                                   false, eng::Ref<eng::Node>(&target)});
        Hint_Level::instance->obj_collider.push_back({eng::Ref<eng::BoxCollider2D>(&box), false});
        // As the template has it: every piece stays pickable while hint 0 is open, since
        // hint 0 stays armed after its own piece is in.
        for (auto& c : Hint_Level::instance->obj_collider) c.isBoxCollider = true;
        sign = &w.scene->createInactiveNode("sign", &root);
        lv->MaxPin = eng::Ref<eng::Node>(sign);
        w.step();
    }
    Hint_Level::Object_HInt& record0() const { return Hint_Level::instance->obj_hints[0]; }
};

TEST_F(BoxFixture, CellsFillThreeSlotsAndTheLidStaysInThePicture) {
    // Three slots share the 5.625 units, 1.875 each, so the centres are at -1.875, 0 and 1.875.
    // The fourth piece gets no slot.
    EXPECT_NEAR(at(lv->Puzzles[0]).x, -1.875f, 1e-4f);
    EXPECT_NEAR(at(lv->Puzzles[2]).x, 1.875f, 1e-4f);
    EXPECT_NEAR(at(lv->Puzzles[3]).x, lidAt.x, 1e-4f);
    EXPECT_NEAR(at(lv->Puzzles[3]).y, lidAt.y, 1e-4f);
}

TEST_F(BoxFixture, LidKeepsTheGrabOffsetItsRecordHolds) {
    // The touch is at (1.4, 0.2) and the follow adds 0.3 to both, so the lid is drawn at (1.7,
    // 0.5), which is lidAt plus (0.5, 0.2). The touch's own distance from the centre is not taken
    // off.
    w.press(lidAt + glm::vec2(0.2f, -0.1f));
    EXPECT_NEAR(at(lv->Puzzles[3]).x, lidAt.x + 0.5f, 1e-4f) << "drawn at the touch plus the follow offset";
    EXPECT_NEAR(at(lv->Puzzles[3]).y, lidAt.y + 0.2f, 1e-4f);
    // Let go far from its target, the lid must return to its place in the picture, as the row
    // pieces return to their slots.
    w.release(lidAt);
    EXPECT_NEAR(at(lv->Puzzles[3]).x, lidAt.x, 1e-4f);
}

TEST_F(BoxFixture, HintZeroStaysArmedUntilTheLidIsOn) {
    record0().Hint->setActive(true);
    w.dragPieceTo(0, {-1, 1});
    ASSERT_TRUE(lv->Puzzles[0].istrue);
    EXPECT_FALSE(record0().Hint->activeSelf());
    EXPECT_TRUE(record0().isOnclickHint) << "a later paid hint shows it again";
    // Stands for the later paid hint: record 0 is still armed although its own piece is in, so its
    // marker opens again.
    Hint_Level::instance->_OnclickHint();
    EXPECT_TRUE(record0().Hint->activeSelf());
    for (auto& c : Hint_Level::instance->obj_collider) EXPECT_TRUE(c.box->enabled()) << "nothing is locked out";
    w.dragPieceTo(2, {1, 1});
    EXPECT_FALSE(record0().Hint->activeSelf()) << "hidden whichever piece goes in";
    EXPECT_TRUE(record0().isOnclickHint);
    EXPECT_FALSE(Hint_Level::instance->obj_hints[1].isOnclickHint) << "no other hint step";
    w.press(lidAt);
    w.moveTo(glm::vec2(-1.3f, 2.2f)); // the lid's centre follows the touch plus (0.3, 0.3)
    w.release(glm::vec2(-1.3f, 2.2f));
    ASSERT_TRUE(lv->Puzzles[3].istrue);
    EXPECT_FALSE(record0().isOnclickHint);
    // Three of the four pieces are in, so the level is not won and the count has not been reset.
    EXPECT_EQ(lv->ValueCorrect, 3);
}

TEST_F(BoxFixture, WinHidesThePiecesBeforeTheSignAndTheLevelRise) {
    w.dragPieceTo(0, {-1, 1});
    w.dragPieceTo(1, {0, 2});
    w.dragPieceTo(2, {1, 1});
    // With all the cells in and the lid missing, the sign has to stay dark.
    EXPECT_FALSE(sign->activeSelf());
    w.press(lidAt);
    // The touch at (-1.3, 2.2) plus the follow of (0.3, 0.3) puts the lid exactly on its target at
    // (-1, 2.5).
    w.moveTo(glm::vec2(-1.3f, 2.2f));
    w.release(glm::vec2(-1.3f, 2.2f));
    ASSERT_TRUE(sign->activeSelf());
    EXPECT_FALSE(lv->piecesShown);
    EXPECT_EQ(lv->index, 1) << "the level number rises after the sign";
    EXPECT_FALSE(lv->winShown);
    EXPECT_TRUE(w.imgWin->node().activeSelf());
    EXPECT_EQ(w.game->_index, 2);
    EXPECT_EQ(eng::Device::vibrations(), 1);
}

} // namespace
