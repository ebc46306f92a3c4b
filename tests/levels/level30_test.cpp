// Level 30: bun or lettuce (alternatives) fill the press, the handle ratchets down growing the
// burger, and the burger turns the thin man into the fat one. Pieces keep their own places.
#include "ShippedLevel.hpp"
#include "levels/Drag_lv30.hpp"
#include "levels/level30.hpp"

using namespace snapfit::test;

namespace {

constexpr const char* kWin = "================== Win ======================";

struct Level30 : ShippedLevel {
    void SetUp() override { ASSERT_TRUE(start(30)); }
    // Looks the script up on every call and dereferences the result directly, so the node named
    // handle has to carry a Drag_lv30.
    Drag_lv30& handle() { return *node("handle").getComponent<Drag_lv30>(); }
    glm::vec3 burgerScale() { return handle().Hamburger->transform().localScale(); }
    glm::vec3 burgerPos() { return handle().Hamburger->transform().localPosition(); }
};

TEST_F(Level30, PiecesKeepTheirPlacesAndEachIsHeldAtItsOwnScale) {
    EXPECT_NEAR(at(*piece(0).obj).x, -0.55f, 1e-4f);
    EXPECT_NEAR(at(*piece(1).obj).x, 1.15f, 1e-4f);
    // Holding gives each piece a scale of its own, 0.5 for the lettuce and 1.2 for the bun;
    // comparing as vec2 leaves z out.
    press(at(*piece(1).obj));
    EXPECT_EQ(glm::vec2(piece(1).obj->transform().localScale()), glm::vec2(0.5f, 0.5f));
    release(at(*piece(1).obj));
    press(at(*piece(0).obj));
    EXPECT_EQ(glm::vec2(piece(0).obj->transform().localScale()), glm::vec2(1.2f, 1.2f));
    release(at(*piece(0).obj));
    EXPECT_EQ(piece(0).obj->transform().localScale(), piece(0).spriteObj->transform().localScale()) << "back at rest";
}

TEST_F(Level30, LettuceFillsThePressHidesTheBunAndArmsNoRecord) {
    auto& lv = level<level30>();
    dropOnSpot(1);
    EXPECT_TRUE(lv.Objtaget_Drag->activeSelf());
    EXPECT_FALSE(piece(0).obj->activeSelf());
    EXPECT_FALSE(piece(1).obj->activeSelf());
    EXPECT_FALSE(piece(1).objTarget->activeSelf()) << "the press shows, not the piece's own target";
    EXPECT_EQ(lv.ValueCorrect, 1);
    // The hint index moves on to 1, yet record 1, the handle's, stays unarmed; the bun's placement
    // does arm it, as the next test shows.
    EXPECT_EQ(lv.indexCheckMouse, 1);
    for (int r = 0; r < 3; ++r) EXPECT_FALSE(armed(r)) << "record " << r;
}

TEST_F(Level30, BunFillsThePressHidesTheLettuceAndArmsTheHandle) {
    dropOnSpot(0);
    EXPECT_FALSE(piece(1).obj->activeSelf());
    EXPECT_FALSE(armed(0));
    EXPECT_TRUE(armed(1));
}

TEST_F(Level30, HandleRatchetsDownGrowingTheBurgerWithinItsClamps) {
    auto& lv = level<level30>();
    dropOnSpot(0);
    step(); // the handle's first frame records where it starts
    const glm::vec2 top = at(node("handle"));
    press(top);
    // Each move goes 0.1 further down with a constant 0.3 sideways, so the handle ends at -0.4 and
    // any sideways leak would show up in its x.
    for (int i = 1; i <= 4; ++i) moveTo(top + glm::vec2(0.3f, -0.1f * static_cast<float>(i)));
    const float low = node("handle").transform().localPosition().y;
    EXPECT_NEAR(low, -0.4f, 1e-3f);
    EXPECT_NEAR(node("handle").transform().localPosition().x, 0.0f, 1e-6f) << "it moves only up and down";
    // The burger has grown by 0.13 for each of the four moves that lowered the handle: 0.26 + 0.52
    // = 0.78, still below the 1.3 clamp.
    EXPECT_NEAR(burgerScale().x, 0.26f + 4 * 0.13f, 1e-4f);
    moveTo(top + glm::vec2(0.0f, 0.5f)); // back up: held at the lowest point so far
    EXPECT_NEAR(node("handle").transform().localPosition().y, low, 1e-6f);
    release(top + glm::vec2(0.0f, 0.5f)); // let go above the bottom: nothing happens
    EXPECT_TRUE(lv.Objtaget_Drag->activeSelf());
    EXPECT_EQ(lv.ValueCorrect, 1);

    press(at(node("handle")));
    // The moves start from the height already reached, 0.4 below the start, and thirty steps of
    // 0.05 take the pointer to 1.9 below it, so the handle has to stop by its own limit.
    for (int i = 1; i <= 30; ++i) moveTo(top + glm::vec2(0.0f, -0.4f - 0.05f * static_cast<float>(i)));
    EXPECT_NEAR(node("handle").transform().localPosition().y, handle().minPos, 1e-6f) << "stops at the bottom";
    EXPECT_LE(burgerScale().x, 1.3f);
    EXPECT_LE(burgerScale().y, 1.3f);
    EXPECT_LE(burgerPos().x, 0.6f);
    // The values are negative, so this bound is a ceiling: the burger may sit at -2.9 or lower,
    // but not higher.
    EXPECT_LE(burgerPos().y, -2.9f);
    // The upper bounds above would also hold for a burger that grew too little; the equality shows
    // that the clamp was really reached.
    EXPECT_FLOAT_EQ(burgerScale().x, 1.3f);
    // Released at the bottom, the handle adds the second point and swaps the press for the burger,
    // which is piece 2 and now has the armed hint.
    release(at(node("handle")));
    EXPECT_EQ(lv.ValueCorrect, 2);
    EXPECT_FALSE(lv.Objtaget_Drag->activeSelf());
    EXPECT_TRUE(piece(2).obj->activeSelf()) << "the finished burger is out";
    EXPECT_FALSE(armed(1));
    EXPECT_TRUE(armed(2));
    EXPECT_FALSE(eng::Log::contains(kWin));

    press(at(*piece(2).obj));
    EXPECT_EQ(glm::vec2(piece(2).obj->transform().localScale()), glm::vec2(1.2f, 1.2f));
    // The miss comes first so that the same burger is tried again: it must stay unplaced and
    // draggable, or the drop on the man further down could not win.
    release(at(*piece(2).obj) + glm::vec2(0.0f, -2.0f)); // not at the man: back to the press
    EXPECT_FALSE(piece(2).istrue);
    EXPECT_FALSE(eng::Log::contains(kWin));

    dropOnSpot(2);
    EXPECT_TRUE(eng::Log::contains(kWin));
    EXPECT_FALSE(lv.Skeleton_thin->activeSelf());
    EXPECT_TRUE(lv.Skeleton_fat_finished->activeSelf());
    EXPECT_FALSE(lv.Object_finished->activeSelf());
    EXPECT_FALSE(lv.Objtaget_Drag->activeSelf());
}

} // namespace
