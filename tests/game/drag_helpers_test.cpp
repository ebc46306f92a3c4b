/*
 * Sends touches to a lone drag handle and lets a sprite fit itself to the camera view, checking
 * the resulting local transforms against worked numbers. The handle tests press, move and release
 * in world coordinates through GameWorld and read the position back in the coordinates of an
 * offset parent. The fitting tests set the screen and camera before adding the component, because
 * the first frame after that does the one fit. No playable level is built; the nodes hang below
 * the level parent.
 */
#include "GameWorld.hpp"
#include "drag/BoundObj_Level.hpp"
#include "drag/DragEventLevel.hpp"

using namespace snapfit::test;

namespace {

// A handle with its own collider, parented under an offset node so that local and world
// coordinates differ, as they do inside a level template.
struct Handle : ::testing::Test {
    GameWorld w;
    eng::Node* handle = nullptr;
    dm::DragEventLevel* drag = nullptr;
    void SetUp() override {
        w.buildScene();
        eng::Node& level = w.scene->createNode("lv", w.levelParent);
        level.transform().setPosition(glm::vec2(0.5f, -1.0f));
        handle = &w.scene->createNode("handle", &level);
        handle->transform().setLocalPosition(glm::vec2(0.0f, 2.0f));
        handle->addComponent<eng::BoxCollider2D>();
        drag = &handle->addComponent<dm::DragEventLevel>();
        w.step();
    }
    glm::vec3 local() const { return handle->transform().localPosition(); }
};

TEST_F(Handle, FollowsOnlyVerticallyWithTheGrabOffset) {
    EXPECT_EQ(drag->startPos, glm::vec2(0.0f, 2.0f));
    const glm::vec2 grab{0.7f, 1.2f}; // inside the collider, off its centre (world 0.5, 1)
    w.press(grab);
    // The offset mixes world and local coordinates, so it already contains the parent's shift. It
    // is -0.8 in y, and a move sets local y to pointer y minus it: 2.2 + 0.8 = 3.0, then -1.3 +
    // 0.8 = -0.5. deltaX is recorded, but local x stays put.
    EXPECT_NEAR(drag->deltaX, 0.7f - 0.0f, 1e-5f) << "pointer world x minus the local x";
    EXPECT_NEAR(drag->deltaY, 1.2f - 2.0f, 1e-5f);
    w.moveTo(grab + glm::vec2(2.0f, 1.0f));
    EXPECT_NEAR(local().x, 0.0f, 1e-5f);
    EXPECT_NEAR(local().y, 3.0f, 1e-4f) << "one unit up";
    w.moveTo(grab + glm::vec2(-1.0f, -2.5f));
    EXPECT_NEAR(local().x, 0.0f, 1e-5f);
    EXPECT_NEAR(local().y, -0.5f, 1e-4f);
}

TEST_F(Handle, ReleaseChangesNothingAndLaterMovesAreIgnored) {
    w.press({0.5f, 1.0f});
    w.moveTo({0.5f, 1.8f});
    const glm::vec3 before = local();
    const float dx = drag->deltaX, dy = drag->deltaY;
    // The release lies far from the last move, so a handle that followed it would visibly jump.
    w.release({3.0f, -4.0f});
    EXPECT_EQ(local(), before);
    EXPECT_EQ(drag->deltaX, dx);
    EXPECT_EQ(drag->deltaY, dy);
    w.moveTo({0.5f, -3.0f}); // hover after the release
    EXPECT_EQ(local(), before);
}

TEST_F(Handle, KeepsWorkingWhileAPopupBlocksTheLevel) {
    // Pieces of a level freeze under this flag, but the handle keeps following: one unit down
    // takes local y from 2 to 1.
    w.popups->isRaycastDragLevel = true;
    w.press({0.5f, 1.0f});
    w.moveTo({0.5f, 0.0f});
    EXPECT_NEAR(local().y, 1.0f, 1e-4f);
}

TEST_F(Handle, ATouchOffItsColliderDoesNotMoveIt) {
    w.press({0.5f, 2.5f}); // above the box (world y 0.5 to 1.5)
    w.moveTo({0.5f, 4.0f});
    EXPECT_EQ(local(), glm::vec3(0.0f, 2.0f, 0.0f));
}

struct FitCase {
    float spriteWidth;
    float scaleX, scaleY; // the starting local scale
    float expectX, expectY;
};

class BoundFit : public ::testing::TestWithParam<FitCase> {};

// Orthographic size 10 on a 1:2 portrait screen: a view 20 tall and 10 wide.
TEST_P(BoundFit, SqueezesToTheViewWidthOnTheFirstFrameOnly) {
    const FitCase c = GetParam();
    GameWorld w;
    w.buildScene();
    eng::Screen::setSize(500, 1000);
    w.camera->orthographicSize = 10.0f;
    eng::Node& n = w.scene->createNode("backdrop", w.levelParent);
    n.transform().setLocalScale(glm::vec3(c.scaleX, c.scaleY, 1.0f));
    // A copy, so the new size stays with this test's sprite.
    auto sprite = std::make_shared<eng::Sprite>(*testSprite("wide"));
    sprite->size = {c.spriteWidth, 3.0f};
    n.addComponent<eng::SpriteRenderer>().sprite = sprite;
    auto& fit = n.addComponent<BoundObj_Level>();
    w.step();
    EXPECT_FLOAT_EQ(fit.worldWidth, 10.0f);
    EXPECT_FLOAT_EQ(fit.worldHeight, 20.0f);
    EXPECT_NEAR(n.transform().localScale().x, c.expectX, 1e-6f);
    EXPECT_FLOAT_EQ(n.transform().localScale().y, c.expectY);
    // The view is now 20 * 200 / 1000 = 4 wide; a second fit would turn the first case's scale
    // into 4 / 12.
    eng::Screen::setSize(200, 1000); // a narrower screen later changes nothing
    w.steps(2);
    EXPECT_NEAR(n.transform().localScale().x, c.expectX, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Widths, BoundFit,
                         ::testing::Values(FitCase{12.0f, 1.0f, 1.0f, 10.0f / 12.0f, 1.0f},
                                           FitCase{10.0f, 1.0f, 1.0f, 1.0f, 1.0f},
                                           // 6 wide at x scale 2 renders 12 wide: fitted from its scale-1 width
                                           FitCase{6.0f, 2.0f, 1.5f, 10.0f / 6.0f, 1.5f},
                                           FitCase{4.0f, 0.5f, 2.0f, 0.5f, 2.0f}));

TEST(BoundFitSafety, NoRendererLogsAndLeavesTheScale) {
    GameWorld w;
    w.buildScene();
    eng::Node& n = w.scene->createNode("bare", w.levelParent);
    n.addComponent<BoundObj_Level>();
    w.step();
    EXPECT_EQ(n.transform().localScale(), glm::vec3(1.0f));
    EXPECT_TRUE(eng::Log::contains("BoundObj_Level on 'bare'"));
}

} // namespace
