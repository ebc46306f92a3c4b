/*
 * Exercises level5 together with its handle script level5_Drag on a level built in code instead of
 * the shipped one. Three placements and one pull of the handle to the bottom feed the same
 * counter, ValueCorrect, and the win needs all four. The horn has to go in before the hat, while
 * the handle may be pulled before or after the pieces. A pull that completes the count wins after
 * a delay of 0.3 s, whereas a placement that completes it wins at once.
 */
#include "../game/GameWorld.hpp"
#include "levels/level5.hpp"
#include "levels/level5_Drag.hpp"

using namespace snapfit::test;

namespace {

// Level 5 in code: horn (0), hat (1, locked until the horn is in), cone (2), and the candy
// handle under an offset node so that its local and world heights differ.
struct Level5 : ::testing::Test {
    GameWorld w;
    level5* lv = nullptr;
    level5_Drag* handle = nullptr;
    eng::Node *handleNode = nullptr, *candy = nullptr, *puff = nullptr;
    eng::Node *angry = nullptr, *blow = nullptr, *body = nullptr, *cheer = nullptr, *inHand = nullptr;
    // Both heights are local to the rig node, which sits at y = -0.5, so the handle starts at
    // world y = 1.0 and has 1.0 of travel.
    static constexpr float kTop = 1.5f, kMin = 0.5f;
    void SetUp() override {
        w.buildScene();
        lv = &w.buildLevel<level5>();
        // Three pieces plus the handle make four, so the placements alone stay one short.
        lv->curValueCorrect = 4;
        // Marking the hat as already placed is what locks it: a drop on its spot then counts
        // nothing until the horn's placement clears the flag.
        lv->Puzzles[1].istrue = true;
        eng::Scene& s = *w.scene;
        eng::Node& root = lv->node();
        auto shown = [&](const char* name, bool active) -> eng::Node& {
            return active ? s.createNode(name, &root) : s.createInactiveNode(name, &root);
        };
        angry = &shown("face_angry", true);
        blow = &shown("face_blow", false);
        body = &shown("body", true);
        cheer = &shown("body_happy", false);
        inHand = &shown("candy_in_hand", false);
        lv->Face_angry = eng::Ref<eng::Node>(angry);
        lv->Face_blow = eng::Ref<eng::Node>(blow);
        lv->Sprite_Body = eng::Ref<eng::Node>(body);
        lv->Sprite_Body_Temp = eng::Ref<eng::Node>(cheer);
        lv->trash = eng::Ref<eng::Node>(inHand);
        candy = &shown("candy", true);
        candy->transform().setLocalPosition(glm::vec2(0.0f, -1.5f));
        // This start scale is the base of the growth figures in the ratchet test: one lowering
        // move takes 0.1 to 0.3.
        candy->transform().setLocalScale(glm::vec3(0.1f, 0.1f, 1.0f));
        puff = &shown("puff", false);
        eng::Node& rig = s.createNode("rig", &root);
        rig.transform().setPosition(glm::vec2(0.0f, -0.5f));
        handleNode = &s.createNode("handle", &rig);
        handleNode->transform().setLocalPosition(glm::vec2(2.0f, kTop));
        handleNode->addComponent<eng::BoxCollider2D>();
        handle = &handleNode->addComponent<level5_Drag>();
        handle->minPos = kMin;
        handle->level5 = eng::Ref<eng::Node>(&root);
        handle->Candy = eng::Ref<eng::Node>(candy);
        handle->Trash = eng::Ref<eng::Node>(puff);
        // The first frame runs only after all references and minPos are set, so the scripts start
        // with a complete level.
        w.step();
    }
    float handleY() const { return handleNode->transform().localPosition().y; }
    glm::vec2 handleWorld() const { return glm::vec2(handleNode->transform().position()); }
    // The horn goes first because the hat flies back until the horn is in.
    void placeAll() {
        w.dragPieceTo(0, {-1, 1});
        w.dragPieceTo(1, {0, 2});
        w.dragPieceTo(2, {1, 1});
    }
    // Pulls the handle down by dy in n even steps and lets go there.
    void pull(float dy, int n = 10) {
        // The start point is read once, before the press, because the handle moves during the
        // pull. A dy beyond the travel is fine: -2.0 takes the pointer 1.0 past the bottom while
        // the handle stops at kMin.
        const glm::vec2 at = handleWorld();
        w.press(at);
        for (int i = 1; i <= n; ++i) w.moveTo(at + glm::vec2(0.0f, dy * static_cast<float>(i) / static_cast<float>(n)));
        w.release(at + glm::vec2(0.0f, dy));
    }
    bool armed(int k) const { return Hint_Level::instance->obj_hints[static_cast<std::size_t>(k)].isOnclickHint; }
};

TEST_F(Level5, TheHornSwapsTheFaceAndFreesTheHat) {
    w.dragPieceTo(1, {0, 2});
    EXPECT_EQ(lv->ValueCorrect, 0) << "the hat flies back while it waits";
    EXPECT_FALSE(lv->Puzzles[1].objTarget->activeSelf());
    w.dragPieceTo(0, {-1, 1});
    EXPECT_FALSE(angry->activeSelf());
    EXPECT_TRUE(blow->activeSelf());
    EXPECT_FALSE(lv->Puzzles[1].istrue);
    w.dragPieceTo(1, {0, 2});
    EXPECT_TRUE(lv->Puzzles[1].istrue);
    EXPECT_EQ(lv->ValueCorrect, 2);
}

TEST_F(Level5, HintsFollowTheHornThenTheHatThenTheCone) {
    EXPECT_TRUE(armed(0));
    w.dragPieceTo(0, {-1, 1});
    EXPECT_FALSE(armed(0));
    EXPECT_TRUE(armed(1)) << "the hat, freed in this very placement";
    w.dragPieceTo(1, {0, 2});
    EXPECT_FALSE(armed(1));
    EXPECT_TRUE(armed(2));
    EXPECT_TRUE(eng::Log::contains("===================Hint 2==========="));
    w.dragPieceTo(2, {1, 1});
    EXPECT_FALSE(armed(2));
    EXPECT_TRUE(eng::Log::contains("===================Hint 3==========="));
}

// Here the cone goes in before the hat, so its hint is armed with nothing left to place. The
// handle's finish clears that record, which a later test checks.
TEST_F(Level5, TheHatArmsTheConeEvenWhenTheConeIsAlreadyIn) {
    w.dragPieceTo(0, {-1, 1});
    w.dragPieceTo(2, {1, 1});
    ASSERT_TRUE(lv->Puzzles[2].istrue);
    w.dragPieceTo(1, {0, 2});
    EXPECT_TRUE(armed(2));
}

TEST_F(Level5, PlacementsAloneNeverWin) {
    placeAll();
    // The target is lowered only after the placements, and the press and release on an empty spot
    // give the level one more chance to notice that the count matches.
    lv->curValueCorrect = 3; // even with the count reached by placements
    w.press({2.5f, 4.0f});
    w.release({2.5f, 4.0f});
    EXPECT_FALSE(w.imgWin->node().activeSelf());
    EXPECT_EQ(lv->ValueCorrect, 3);
}

TEST_F(Level5, TheHandleRatchetsDownAndGrowsTheCandyWithinItsClamps) {
    const glm::vec2 at = handleWorld();
    w.press(at);
    w.moveTo(at + glm::vec2(0.0f, 1.0f)); // up from the start: held at the start
    EXPECT_FLOAT_EQ(handleY(), kTop);
    EXPECT_FLOAT_EQ(candy->transform().localScale().x, 0.1f) << "no growth without going down";
    w.moveTo(at + glm::vec2(0.5f, -0.3f));
    EXPECT_NEAR(handleY(), kTop - 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(handleNode->transform().localPosition().x, 2.0f);
    // One lowering move adds 0.2 to the scale, 0.005 to x and 0.09 to y, whatever its length.
    EXPECT_NEAR(candy->transform().localScale().x, 0.3f, 1e-5f);
    EXPECT_NEAR(candy->transform().localPosition().x, 0.005f, 1e-6f);
    EXPECT_NEAR(candy->transform().localPosition().y, -1.41f, 1e-5f);
    w.moveTo(at + glm::vec2(0.0f, -0.1f)); // back up: stops at the lowest point so far
    EXPECT_NEAR(handleY(), kTop - 0.3f, 1e-4f);
    EXPECT_NEAR(handle->startPos.y, kTop - 0.3f, 1e-4f);
    // Twelve further lowering moves take the scale through 0.5, 0.7 and 0.9 to the clamp at 1.
    // They end 0.9 below the start, at local height 0.6, so the candy is full size before the
    // handle reaches the bottom.
    for (int i = 1; i <= 12; ++i) w.moveTo(at + glm::vec2(0.0f, -0.3f - 0.05f * static_cast<float>(i)));
    EXPECT_EQ(candy->transform().localScale().x, 1.0f) << "0.9 grows to 1, not to 1.1";
    EXPECT_EQ(candy->transform().localScale().y, 1.0f);
    EXPECT_LE(candy->transform().localPosition().x, 0.09f);
    EXPECT_EQ(candy->transform().localPosition().y, -0.84f);
    w.moveTo(at + glm::vec2(0.0f, -4.0f));
    EXPECT_FLOAT_EQ(handleY(), kMin);
    w.release(at + glm::vec2(0.0f, -4.0f));
}

TEST_F(Level5, LetGoAboveTheBottomTheHandleChangesNothing) {
    // Stops at local height 0.9, above kMin, so the collider has to stay on for another pull.
    pull(-0.6f);
    EXPECT_TRUE(candy->activeSelf());
    EXPECT_FALSE(puff->activeSelf());
    EXPECT_EQ(lv->ValueCorrect, 0);
    EXPECT_TRUE(handleNode->getComponent<eng::BoxCollider2D>()->enabled());
}

TEST_F(Level5, TheHandleAtTheBottomFinishesTheCandyAndWinsThreeTenthsLater) {
    placeAll();
    // Placing the cone has disarmed this hint, so it is armed and shown again by hand to prove
    // that the handle clears both the flag and the marker.
    Hint_Level::instance->obj_hints[2].isOnclickHint = true;
    Hint_Level::instance->obj_hints[2].Hint->setActive(true);
    pull(-2.0f);
    EXPECT_FALSE(candy->activeSelf());
    EXPECT_TRUE(puff->activeSelf());
    EXPECT_FALSE(handleNode->getComponent<eng::BoxCollider2D>()->enabled()) << "spent";
    EXPECT_FALSE(armed(2));
    EXPECT_FALSE(Hint_Level::instance->obj_hints[2].Hint->activeSelf());
    // The count reaches four on release, but the win waits: 16 frames are 0.27 s, and three more
    // make 0.32 s.
    EXPECT_EQ(lv->ValueCorrect, 4);
    EXPECT_FALSE(w.imgWin->node().activeSelf());
    w.steps(16); // 0.27 s
    EXPECT_FALSE(w.imgWin->node().activeSelf());
    w.steps(3);
    EXPECT_TRUE(w.imgWin->node().activeSelf());
    EXPECT_FALSE(puff->activeSelf());
    EXPECT_EQ(w.game->_index, 2);
    // the cheering boy with the candy in his hand
    EXPECT_FALSE(blow->activeSelf());
    EXPECT_FALSE(body->activeSelf());
    EXPECT_TRUE(cheer->activeSelf());
    EXPECT_TRUE(inHand->activeSelf());
    EXPECT_EQ(eng::Device::vibrations(), 1);
    // spent: another pull does nothing more
    pull(-1.0f);
    // The win has reset the count to 0, so a handle that still took the press would show up here
    // as 1.
    EXPECT_EQ(lv->ValueCorrect, 0);
}

TEST_F(Level5, AHandlePulledBeforeThePiecesLetsTheLastPlacementWin) {
    pull(-2.0f);
    // Twenty frames, 0.33 s, let the handle's delayed check run and find one point of four. It
    // leaves that point in place, so the third placement completes the count and the win is
    // expected without further frames.
    w.steps(20);
    EXPECT_FALSE(w.imgWin->node().activeSelf()) << "one of four";
    w.dragPieceTo(0, {-1, 1});
    w.dragPieceTo(1, {0, 2});
    EXPECT_FALSE(w.imgWin->node().activeSelf());
    w.dragPieceTo(2, {1, 1});
    EXPECT_TRUE(w.imgWin->node().activeSelf());
    EXPECT_EQ(w.game->_index, 2);
}

} // namespace
