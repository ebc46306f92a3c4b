#include "WinMoment.hpp"
#include "levels/SpriteTop_lv4.hpp"
#include "levels/level4.hpp"
#include "levels/lv4.hpp"

using namespace snapfit::test;

namespace {

// level4 with the three objects its win swaps, as a small template: pieces in a row at
// y = -3.2, targets above them.
const char* kLevelFourFixture = R"({"version": 1, "root": {"name": "lv4", "id": "level",
  "components": [
    {"type": "level4", "curValueCorrect": 3, "Sprite_Body": "@body", "Sprite_Body_Temp": "@dressed",
     "Sprite_Boot_Target": "@boot_spot",
     "Puzzles": [
       {"obj": "@p0", "objTarget": "@t0", "spriteObj": "@p0", "spriteTemp": "@p0"},
       {"obj": "@p1", "objTarget": "@t1", "spriteObj": "@p1", "spriteTemp": "@p1"},
       {"obj": "@p2", "objTarget": "@t2", "spriteObj": "@p2", "spriteTemp": "@p2"}]},
    {"type": "Hint_Level", "maxIndex_Hint": 3,
     "obj_hints": [{"isOnclickHint": true, "Hint": "@h0", "PosHint": "@t0"}, {"Hint": "@h1", "PosHint": "@t1"},
                   {"Hint": "@h2", "PosHint": "@t2"}],
     "obj_collider": [{"box": "@p0#BoxCollider2D"}, {"box": "@p1#BoxCollider2D"}, {"box": "@p2#BoxCollider2D"}]}],
  "children": [
    {"name": "body", "id": "body", "components": [{"type": "SpriteRenderer"}]},
    {"name": "dressed", "id": "dressed", "active": false, "components": [{"type": "SpriteRenderer"}]},
    {"name": "boot_spot", "id": "boot_spot", "components": [{"type": "SpriteRenderer"}]},
    {"name": "p0", "id": "p0", "position": [0, -3.2], "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider2D"}]},
    {"name": "p1", "id": "p1", "position": [0, -3.2], "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider2D"}]},
    {"name": "p2", "id": "p2", "position": [0, -3.2], "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider2D"}]},
    {"name": "t0", "id": "t0", "active": false, "position": [-1, 1]},
    {"name": "t1", "id": "t1", "active": false, "position": [0, 2]},
    {"name": "t2", "id": "t2", "active": false, "position": [1, 1]},
    {"name": "h0", "id": "h0", "active": false}, {"name": "h1", "id": "h1", "active": false},
    {"name": "h2", "id": "h2", "active": false}]}})";

TEST(LevelFour, WinSwapsTheBodyAndHidesTheBootSpotRightAfterTheParticles) {
    GameWorld w;
    w.buildScene();
    std::string err;
    auto t = eng::parseTemplate(kLevelFourFixture, "lv4.json", err);
    ASSERT_TRUE(t) << err;
    eng::Ref<eng::Node> root = eng::instantiate(*t, *w.scene, w.levelParent);
    ASSERT_TRUE(root);
    auto* lv = root->getComponent<level4>();
    ASSERT_NE(lv, nullptr);
    w.level = lv;
    auto& snap = lv->Sprite_Body_Temp->addComponent<WinMoment>();
    snap.w = &w;
    w.step();
    w.dragPieceTo(0, {-1, 1});
    w.dragPieceTo(1, {0, 2});
    EXPECT_TRUE(lv->Sprite_Body->activeSelf()) << "nothing swaps before the win";
    EXPECT_TRUE(lv->Sprite_Boot_Target->activeSelf());
    w.dragPieceTo(2, {1, 1});
    ASSERT_TRUE(snap.seen);
    EXPECT_TRUE(snap.particles) << "after step 2";
    EXPECT_EQ(snap.index, 1) << "before the level number moves on";
    EXPECT_FALSE(lv->Sprite_Body->activeSelf());
    EXPECT_TRUE(lv->Sprite_Body_Temp->activeSelf());
    EXPECT_FALSE(lv->Sprite_Boot_Target->activeSelf());
    EXPECT_EQ(w.game->_index, 2);
    EXPECT_TRUE(w.imgWin->node().activeSelf());
    EXPECT_EQ(eng::Device::vibrations(), 1);
    EXPECT_EQ(eng::Log::count("Dung VI TRI"), 3u);
}

// The shipped level 4: boots (0) and coat (2) start locked, the hood slides on at the end.
struct Lv4 : ::testing::Test {
    GameWorld w;
    lv4* lv = nullptr;
    eng::Node* shirt2 = nullptr;
    eng::Node* hood = nullptr;
    SpriteTop_lv4* top = nullptr;
    static constexpr float kTop = 2.4f, kMin = 1.0f;
    void SetUp() override {
        w.buildScene();
        lv = &w.buildLevel<lv4>({{{-1, 1}, {0, 1.5f}, {1, 1}}});
        lv->curValueCorrect = 4;
        lv->Puzzles[0].istrue = true;
        lv->Puzzles[2].istrue = true;
        shirt2 = &w.scene->createInactiveNode("SpriteShirt2", &lv->node());
        lv->SpriteShirt2 = eng::Ref<eng::Node>(shirt2);
        // the hood under an offset node, so that its local and world heights differ
        eng::Node& rig = w.scene->createNode("rig", &lv->node());
        rig.transform().setPosition(glm::vec2(0.0f, 0.5f));
        hood = &w.scene->createNode("hood", &rig);
        hood->transform().setLocalPosition(glm::vec2(2.0f, kTop));
        hood->addComponent<eng::BoxCollider2D>();
        top = &hood->addComponent<SpriteTop_lv4>();
        top->minPos = kMin;
        top->lv4 = eng::Ref<eng::Node>(&lv->node());
        w.step();
    }
    float hoodY() const { return hood->transform().localPosition().y; }
    glm::vec2 hoodWorld() const { return glm::vec2(hood->transform().position()); }
    // Slides the hood by dy world units and lets go there.
    void slide(float dy) {
        const glm::vec2 at = hoodWorld();
        w.press(at);
        w.moveTo(at + glm::vec2(0.3f, dy));
        w.release(at + glm::vec2(0.3f, dy));
    }
    bool placed(int k) const { return lv->Puzzles[static_cast<std::size_t>(k)].istrue; }
    bool shown(int k) const { return lv->Puzzles[static_cast<std::size_t>(k)].objTarget->activeSelf(); }
};

TEST_F(Lv4, PiecesGoOnOnlyInTheOrderShirtCoatBoots) {
    // The boots and the coat fly back while they wait: dropped on their spots, nothing counts.
    w.dragPieceTo(0, {-1, 1});
    w.dragPieceTo(2, {1, 1});
    EXPECT_EQ(lv->ValueCorrect, 0);
    EXPECT_FALSE(shown(0));
    EXPECT_FALSE(shown(2));
    EXPECT_NEAR(lv->Puzzles[2].obj->transform().position().x, lv->Puzzles[2].IninitStartPos.x, 1e-5f) << "flew back";
    w.dragPieceTo(1, {0, 1.5f});
    EXPECT_TRUE(placed(1));
    EXPECT_FALSE(placed(2)) << "the shirt frees the coat";
    EXPECT_TRUE(placed(0)) << "the boots still wait";
    w.dragPieceTo(0, {-1, 1});
    EXPECT_EQ(lv->ValueCorrect, 1);
    w.dragPieceTo(2, {1, 1});
    EXPECT_FALSE(placed(0)) << "the coat frees the boots";
    // The coat covers the shirt: both targets give way to the combined picture.
    EXPECT_FALSE(shown(2));
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(shirt2->activeSelf());
    w.dragPieceTo(0, {-1, 1});
    EXPECT_TRUE(shown(0));
    EXPECT_EQ(lv->ValueCorrect, 3);
    EXPECT_FALSE(w.imgWin->node().activeSelf()) << "the hood is still to come";
    // No hint step and no placement line: markers, arming and the hint button stay as they were.
    EXPECT_EQ(eng::Log::count("Dung VI TRI"), 0u);
    EXPECT_TRUE(w.ui->isRewardHint);
    EXPECT_TRUE(Hint_Level::instance->obj_hints[0].isOnclickHint);
    EXPECT_FALSE(Hint_Level::instance->obj_hints[1].isOnclickHint);
}

TEST_F(Lv4, AHeldPieceIsHalfSizeAtTheExactTouchOffset) {
    auto& shirt = lv->Puzzles[1];
    const glm::vec2 centre(shirt.obj->transform().position());
    const glm::vec2 touch = centre + glm::vec2(0.2f, -0.1f);
    w.press(touch);
    ASSERT_TRUE(shirt.selected);
    EXPECT_EQ(shirt.obj->transform().localScale(), glm::vec3(0.5f, 0.5f, 0.0f));
    EXPECT_NEAR(shirt.posStartX, 0.2f, 1e-5f);
    EXPECT_NEAR(shirt.posStartY, -0.1f, 1e-5f);
    w.moveTo(touch + glm::vec2(1.0f, 2.0f));
    // where it was grabbed, moved by the touch's travel and the follow offset (0.3, 0.3)
    EXPECT_NEAR(shirt.obj->transform().position().x, centre.x + 1.3f, 1e-4f);
    EXPECT_NEAR(shirt.obj->transform().position().y, centre.y + 2.3f, 1e-4f);
    const std::optional<glm::vec2> drop = lv->DropPoint(1);
    ASSERT_TRUE(drop);
    w.moveTo(*drop);
    w.release(*drop);
    EXPECT_TRUE(shirt.istrue) << "the drop point of a half-size hold puts it on its spot";
}

TEST_F(Lv4, TheHoodSlidesOnlyDownBetweenItsStartAndMinPos) {
    const glm::vec2 at = hoodWorld();
    w.press(at);
    w.moveTo(at + glm::vec2(1.0f, 1.0f)); // up and sideways: it stays at its start
    EXPECT_FLOAT_EQ(hoodY(), kTop);
    EXPECT_FLOAT_EQ(hood->transform().localPosition().x, 2.0f);
    w.moveTo(at + glm::vec2(0.0f, -0.5f));
    EXPECT_NEAR(hoodY(), kTop - 0.5f, 1e-4f);
    w.moveTo(at + glm::vec2(0.0f, -5.0f));
    EXPECT_FLOAT_EQ(hoodY(), kMin);
    w.release(at + glm::vec2(0.0f, -5.0f));
    EXPECT_EQ(lv->ValueCorrect, 1);
}

TEST_F(Lv4, EveryReleaseOfTheHoodAtTheBottomCountsAndAReleaseAboveDoesNot) {
    slide(-0.6f); // above minPos
    EXPECT_EQ(lv->ValueCorrect, 0);
    slide(-3.0f);
    EXPECT_EQ(lv->ValueCorrect, 1);
    slide(-1.0f); // touched again at the bottom: counts again
    EXPECT_EQ(lv->ValueCorrect, 2);
}

TEST_F(Lv4, TheHoodAfterTheThreePiecesWinsQuietly) {
    w.dragPieceTo(1, {0, 1.5f});
    w.dragPieceTo(2, {1, 1});
    w.dragPieceTo(0, {-1, 1});
    ASSERT_EQ(lv->ValueCorrect, 3);
    slide(-3.0f);
    EXPECT_EQ(w.game->_index, 2);
    EXPECT_EQ(lv->ValueCorrect, 0);
    EXPECT_TRUE(w.imgWin->node().activeSelf());
    EXPECT_TRUE(w.btnNext->node().activeSelf());
    // the next level opens under its own question
    EXPECT_EQ(w.game->currentTerm, "q_lv2");
    // and nothing else: no particles, vibration, sound or hiding
    EXPECT_FALSE(w.ui->Particle_Spawn);
    EXPECT_EQ(eng::Device::vibrations(), 0);
    EXPECT_FALSE(w.winSource->isPlaying());
    EXPECT_TRUE(w.ui->isRewardHint);
    EXPECT_TRUE(shirt2->activeSelf());
    // Taps on the hood after the win count no more: the next press still opens the next level.
    for (int i = 0; i < 5; ++i) slide(-1.0f);
    EXPECT_EQ(lv->ValueCorrect, 0);
    EXPECT_EQ(w.game->_index, 2);
    EXPECT_EQ(eng::Log::count("================== Win ======================"), 1u);
}

} // namespace
