// Levels 6 to 8: the baby's hints that arm nothing, the win steps that shake and sound only
// after the pieces are hidden, and the grab offsets of the bicycle and the clown.
#include "WinMoment.hpp"
#include "levels/level6.hpp"
#include "levels/level7.hpp"
#include "levels/level8.hpp"

using namespace snapfit::test;

namespace {

// Any name other than the three listed builds level2, so a misspelt script name in a case table
// gives no error and quietly tests level2 instead.
dm::StandardLevel& build(GameWorld& w, const std::string& script) {
    if (script == "level6") return w.buildLevel<level6>();
    if (script == "level7") return w.buildLevel<level7>();
    if (script == "level8") return w.buildLevel<level8>();
    return w.buildLevel<level2>();
}

// dx and dy are the grab the piece must hold in posStartX and posStartY after a press exactly on
// its centre.
struct GrabCase {
    const char* script;
    int piece;
    float dx, dy;
};

class GrabOffsets : public ::testing::TestWithParam<GrabCase> {};

// Picked at its centre, a piece holds (dx, dy) and is shown lifted by (0.3 - dx, 0.3 - dy).
TEST_P(GrabOffsets, PickedAtItsCentreAPieceIsLiftedByTheFollowMinusItsGrab) {
    const GrabCase c = GetParam();
    GameWorld w;
    w.buildScene();
    dm::StandardLevel& lv = build(w, c.script);
    w.step();
    auto& p = lv.Puzzles[static_cast<std::size_t>(c.piece)];
    const glm::vec2 centre(p.obj->transform().position());
    // The press lands on the exact centre, so the whole shift comes from follow minus grab: level7
    // piece 0 holds (-0.5, -0.5) and moves by 0.3 + 0.5 = 0.8 on both axes.
    w.press(centre);
    ASSERT_TRUE(p.selected);
    EXPECT_NEAR(p.posStartX, c.dx, 1e-5f);
    EXPECT_NEAR(p.posStartY, c.dy, 1e-5f);
    EXPECT_NEAR(p.obj->transform().position().x, centre.x + 0.3f - c.dx, 1e-4f);
    EXPECT_NEAR(p.obj->transform().position().y, centre.y + 0.3f - c.dy, 1e-4f);
    // Asked for while the piece is held, once the grab checked above has been set. Dropping there
    // proves that the lift and the drop point agree with each other.
    const std::optional<glm::vec2> drop = lv.DropPoint(c.piece);
    ASSERT_TRUE(drop);
    w.moveTo(*drop);
    w.release(*drop);
    EXPECT_TRUE(p.istrue) << "its drop point puts it on its spot";
}

INSTANTIATE_TEST_SUITE_P(
    BicycleAndClown, GrabOffsets,
    ::testing::Values(GrabCase{"level7", 0, -0.5f, -0.5f}, GrabCase{"level7", 1, 0.2f, -0.5f},
                      GrabCase{"level7", 2, 0.8f, -0.5f}, GrabCase{"level8", 0, -0.2f, -0.2f},
                      GrabCase{"level8", 1, 0.2f, -0.2f}, GrabCase{"level8", 2, 0.3f, -0.2f},
                      GrabCase{"level6", 2, 0.5f, -0.5f}),
    [](const ::testing::TestParamInfo<GrabCase>& i) { return std::string(i.param.script) + "_piece" + std::to_string(i.param.piece); });

// What had happened when a piece still in the row was hidden by the win.
struct HideSnapshot : eng::Component {
    // Keeps the first disable: a later one returns early and cannot overwrite the counts taken at
    // the win.
    bool seen = false;
    // -1 is no possible count, so a snapshot that was never taken cannot pass for "nothing had
    // happened yet".
    int vibrations = -1, winPlays = -1;
    void onDisable() override {
        if (seen) return;
        seen = true;
        vibrations = eng::Device::vibrations();
        winPlays = eng::VirtualAudioBackend::active()->playCount("win");
    }
};

// shakeAfterHiding tells whether the counts must still be 0 when the pieces vanish; level2 is the
// contrasting case, where both have already risen to 1.
struct OrderCase {
    const char* script;
    bool shakeAfterHiding;
};

class WinOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(WinOrder, VibrationAndWinSoundComeAfterThePiecesAreHidden) {
    const OrderCase c = GetParam();
    GameWorld w;
    w.buildScene();
    dm::StandardLevel& lv = build(w, c.script);
    lv.curValueCorrect = 2; // so that piece 2 is still in the row when the win hides the pieces
    // Piece 2 is never dragged, so it is still active when the second placement wins, and hiding
    // it is what fires the snapshot.
    auto& snap = lv.Puzzles[2].obj->addComponent<HideSnapshot>();
    w.step();
    w.dragPieceTo(0, {-1, 1});
    w.dragPieceTo(1, {0, 2});
    ASSERT_TRUE(snap.seen) << c.script;
    EXPECT_EQ(snap.vibrations, c.shakeAfterHiding ? 0 : 1) << c.script;
    EXPECT_EQ(snap.winPlays, c.shakeAfterHiding ? 0 : 1) << c.script;
    // The totals at the end are the same for every script; the cases differ just in what the
    // snapshot saw on the way.
    EXPECT_EQ(eng::Device::vibrations(), 1);
    EXPECT_TRUE(w.winSource->isPlaying());
    EXPECT_TRUE(w.btnNext->node().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Levels, WinOrder,
                         ::testing::Values(OrderCase{"level2", false}, OrderCase{"level6", true},
                                           OrderCase{"level7", true}, OrderCase{"level8", true}),
                         [](const ::testing::TestParamInfo<OrderCase>& i) { return std::string(i.param.script); });

struct Level6 : ::testing::Test {
    GameWorld w;
    level6* lv = nullptr;
    eng::Node *awake = nullptr, *asleep = nullptr;
    // Both sprites are wired in before the first step, with the sleeping one inactive, so the swap
    // at the win shows up as a change in both nodes.
    void SetUp() override {
        w.buildScene();
        lv = &w.buildLevel<level6>();
        awake = &w.scene->createNode("baby_awake", &lv->node());
        asleep = &w.scene->createInactiveNode("baby_asleep", &lv->node());
        lv->Sprite_Body = eng::Ref<eng::Node>(awake);
        lv->Sprite_Body_temp = eng::Ref<eng::Node>(asleep);
        w.step();
    }
    Hint_Level::Object_HInt& hint(int k) { return Hint_Level::instance->obj_hints[static_cast<std::size_t>(k)]; }
};

TEST_F(Level6, APlacementHidesItsMarkerAndFreesTheCollidersButArmsNothing) {
    // a paid hint opens hint 0 and leaves only its collider on
    Hint_Level::instance->_OnclickHint();
    ASSERT_TRUE(hint(0).Hint->activeSelf());
    ASSERT_FALSE(Hint_Level::instance->obj_collider[1].box->enabled());
    // Cleared by hand so that the true expected further down can come from nothing but the
    // placement.
    w.ui->isRewardHint = false;
    w.dragPieceTo(0, {-1, 1});
    EXPECT_FALSE(hint(0).Hint->activeSelf());
    EXPECT_TRUE(hint(0).isOnclickHint) << "not disarmed";
    EXPECT_FALSE(hint(1).isOnclickHint) << "nor the next one armed";
    EXPECT_FALSE(hint(2).isOnclickHint);
    // Collider 1 was off after the paid hint, so finding them all enabled shows that the placement
    // released the lock.
    for (auto& c : Hint_Level::instance->obj_collider) EXPECT_TRUE(c.box->enabled());
    EXPECT_TRUE(w.ui->isRewardHint);
    EXPECT_FALSE(eng::Log::contains("================ Hint 1 ================="));
    EXPECT_EQ(eng::Log::count("Dung VI TRI"), 1u);
}

TEST_F(Level6, TheBabyFallsAsleepRightAfterTheParticles) {
    auto& snap = asleep->addComponent<WinMoment>();
    // The probe gets its world before any drop, because its snapshot is taken in the middle of the
    // win.
    snap.w = &w;
    w.dragPieceTo(0, {-1, 1});
    w.dragPieceTo(1, {0, 2});
    EXPECT_TRUE(awake->activeSelf());
    w.dragPieceTo(2, {1, 1});
    ASSERT_TRUE(snap.seen);
    EXPECT_TRUE(snap.particles);
    // The index is still 1 when the sleeping sprite appears and 2 once the win is over, which
    // places the swap before the level number rises.
    EXPECT_EQ(snap.index, 1);
    EXPECT_FALSE(awake->activeSelf());
    EXPECT_TRUE(asleep->activeSelf());
    EXPECT_EQ(w.game->_index, 2);
}

} // namespace
