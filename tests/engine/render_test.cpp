#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Collider.hpp"
#include "engine/render/Affine2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/render/SpriteRenderer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace eng;

namespace {

std::shared_ptr<const Sprite> makeSprite(glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) {
    auto s = std::make_shared<Sprite>();
    s->name = "sprites/test.svg";
    s->size = size;
    s->pivot = pivot;
    return s;
}

struct RenderFixture : ::testing::Test {
    Scene scene;
    void SetUp() override {
        Screen::setSize(1080, 1920);
        Time::resetAll();
    }
    SpriteRenderer& sprite(const char* name, int order = 0, Node* parent = nullptr, glm::vec2 size = {1, 1}) {
        Node& n = scene.createNode(name, parent);
        auto& r = n.addComponent<SpriteRenderer>();
        r.sprite = makeSprite(size);
        r.sortingOrder = order;
        return r;
    }
    std::vector<std::string> drawnNames() {
        DrawList list;
        buildDrawList(scene, list);
        std::vector<std::string> names;
        for (const auto& item : list.items)
            names.push_back(static_cast<const SpriteRenderer*>(item.source)->node().name());
        return names;
    }
};

using SpriteBounds = RenderFixture;

TEST_F(SpriteBounds, FollowScaleRotationPivotAndParents) {
    struct Case {
        const char* what;
        glm::vec2 size, pivot;
        glm::vec3 scale, euler, parentScale;
        bool flipX;
        glm::vec2 center, extent;
    } cases[] = {
        {"12 wide at scale 1", {12, 2}, {0.5f, 0.5f}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, false, {0, 0}, {12, 2}},
        {"squeezed to fit", {12, 2}, {0.5f, 0.5f}, {10.0f / 12.0f, 1, 1}, {0, 0, 0}, {1, 1, 1}, false, {0, 0}, {10, 2}},
        {"non-uniform scale", {2, 1}, {0.5f, 0.5f}, {0.5f, 3, 1}, {0, 0, 0}, {1, 1, 1}, false, {0, 0}, {1, 3}},
        {"quarter turn swaps axes", {4, 1}, {0.5f, 0.5f}, {1, 1, 1}, {0, 0, 90}, {1, 1, 1}, false, {0, 0}, {1, 4}},
        {"eighth turn grows the box", {2, 2}, {0.5f, 0.5f}, {1, 1, 1}, {0, 0, 45}, {1, 1, 1}, false, {0, 0},
         {2 * std::sqrt(2.0f), 2 * std::sqrt(2.0f)}},
        {"parent scale counts", {1, 1}, {0.5f, 0.5f}, {1, 1, 1}, {0, 0, 0}, {2, 3, 1}, false, {0, 0}, {2, 3}},
        {"pivot at lower left", {2, 2}, {0, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, false, {1, 1}, {2, 2}},
        {"flip mirrors about the pivot", {2, 2}, {0, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, true, {-1, 1}, {2, 2}},
        {"negative scale mirrors too", {2, 2}, {0, 0}, {-1, 1, 1}, {0, 0, 0}, {1, 1, 1}, false, {-1, 1}, {2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node& parent = scene.createNode("parent");
        parent.transform().setLocalPosition(glm::vec2(3, -1));
        parent.transform().setLocalScale(c.parentScale);
        Node& n = scene.createNode("sprite", &parent);
        n.transform().setLocalScale(c.scale);
        n.transform().setLocalEulerAngles(c.euler);
        auto& r = n.addComponent<SpriteRenderer>();
        r.sprite = makeSprite(c.size, c.pivot);
        r.flipX = c.flipX;
        const Bounds2D b = r.bounds();
        EXPECT_NEAR(b.center.x, 3 + c.center.x * c.parentScale.x, 1e-4f);
        EXPECT_NEAR(b.center.y, -1 + c.center.y * c.parentScale.y, 1e-4f);
        EXPECT_NEAR(b.size.x, c.extent.x, 1e-4f);
        EXPECT_NEAR(b.size.y, c.extent.y, 1e-4f);
        scene.destroyNow(parent);
    }
}

TEST_F(SpriteBounds, NoSpriteGivesAnEmptyBoxAtTheNode) {
    Node& n = scene.createNode("empty");
    n.transform().setPosition(glm::vec2(1.5f, 2));
    auto& r = n.addComponent<SpriteRenderer>();
    const Bounds2D b = r.bounds();
    EXPECT_EQ(b.center, glm::vec2(1.5f, 2));
    EXPECT_EQ(b.size, glm::vec2(0, 0));
    DrawList list;
    buildDrawList(scene, list);
    EXPECT_TRUE(list.items.empty());
}

TEST_F(RenderFixture, EmittedQuadPutsEachCornerInPlace) {
    auto& r = sprite("door", 3, nullptr, {2, 1});
    r.node().transform().setPosition(glm::vec2(1, 1));
    r.node().transform().setLocalEulerAngles({0, 0, 90});
    r.color = Color{1, 0.5f, 0.25f, 1};
    r.setAlpha(0.4f);
    DrawList list;
    buildDrawList(scene, list);
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& item = list.items[0];
    EXPECT_EQ(item.kind, DrawItem::Kind::Sprite);
    EXPECT_EQ(item.space, DrawItem::Space::World);
    EXPECT_EQ(item.sprite, r.sprite);
    EXPECT_EQ(item.sortingOrder, 3);
    EXPECT_EQ(item.color, (Color{1, 0.5f, 0.25f, 0.4f}));
    // The sprite's right edge (+x) turns to point up.
    const glm::vec2 right = applyPoint(item.transform, {0.5f, 0});
    EXPECT_NEAR(right.x, 1, 1e-5f);
    EXPECT_NEAR(right.y, 2, 1e-5f);
    r.flipX = true;
    buildDrawList(scene, list);
    const glm::vec2 flipped = applyPoint(list.items.at(0).transform, {0.5f, 0});
    EXPECT_NEAR(flipped.x, 1, 1e-5f);
    EXPECT_NEAR(flipped.y, 0, 1e-5f);
}

TEST_F(RenderFixture, AlphaIsClampedIntoColor) {
    auto& r = sprite("s");
    Fadeable& f = r;
    for (auto [in, out] : {std::pair{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {NAN, 0.0f}}) {
        f.setAlpha(in);
        EXPECT_EQ(r.color.a, out) << in;
        EXPECT_EQ(f.alpha(), out);
    }
}

using DrawOrder = RenderFixture;

TEST_F(DrawOrder, SortingOrderThenDepthFirstTreeOrder) {
    // Created in an order that differs from the tree order on purpose.
    auto& a = sprite("a");
    auto& b = sprite("b");
    sprite("a.child", 0, &a.node());
    sprite("b.top", 5, &b.node());
    sprite("a.back", -2, &a.node());
    sprite("a.child.leaf", 0, scene.findNode("a.child"));
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"a.back", "a", "a.child", "a.child.leaf", "b", "b.top"}));

    b.node().setSiblingIndex(0);
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"a.back", "b", "a", "a.child", "a.child.leaf", "b.top"}));
}

TEST_F(DrawOrder, DisabledRenderersAndInactiveNodesAreAbsent) {
    auto& a = sprite("a");
    auto& b = sprite("b");
    sprite("b.child", 0, &b.node());
    auto& c = sprite("c");
    sprite("hidden", 0, &scene.createInactiveNode("off"));
    a.setEnabled(false);
    b.node().setActive(false);
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"c"}));
    a.setEnabled(true);
    b.node().setActive(true);
    c.node().setActive(false);
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"a", "b", "b.child"}));
}

TEST_F(DrawOrder, NodesMarkedForRemovalAreGoneAfterTheFrame) {
    auto& a = sprite("a");
    sprite("b");
    scene.destroy(a.node());
    scene.step(1.0f / 60);
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"b"}));
}

struct TaggedPass : SceneSystem, DrawContributor {
    int pass = 0;
    int drawPass() const override { return pass; }
    void contribute(Scene&, DrawList& list) override {
        DrawItem& item = list.items.emplace_back();
        item.kind = DrawItem::Kind::Rect;
        item.layer = pass;
    }
};
struct OverlayPass : TaggedPass {
    OverlayPass() { pass = 200; }
};
struct CanvasPass : TaggedPass {
    CanvasPass() { pass = 100; }
};

TEST_F(DrawOrder, PassesRunInPassOrderAfterCameraInfo) {
    scene.system<OverlayPass>();
    scene.system<CanvasPass>();
    sprite("s");
    Screen::setSize(540, 960);
    Node& camNode = scene.createNode("Main Camera");
    camNode.transform().setPosition(glm::vec2(2, -1));
    camNode.addComponent<Camera>().orthographicSize = 7;

    DrawList list;
    list.items.emplace_back(); // left over from an earlier frame
    buildDrawList(scene, list);
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[0].kind, DrawItem::Kind::Sprite);
    EXPECT_EQ(list.items[1].layer, 100);
    EXPECT_EQ(list.items[2].layer, 200);
    EXPECT_EQ(list.cameraPosition, glm::vec2(2, -1));
    EXPECT_EQ(list.cameraHalfHeight, 7);
    EXPECT_EQ(list.screenSize, glm::vec2(540, 960));

    scene.destroyNow(camNode);
    buildDrawList(scene, list);
    EXPECT_EQ(list.cameraPosition, glm::vec2(0, 0));
    EXPECT_EQ(list.cameraHalfHeight, 5);
}

TEST_F(DrawOrder, PointQueryRanksBySpriteSortingOrder) {
    auto& low = sprite("low", 4);
    auto& lowBox = low.node().addComponent<BoxCollider2D>();
    auto& high = sprite("high", 1);
    auto& highBox = high.node().addComponent<BoxCollider2D>();
    EXPECT_EQ(Physics2D::pointHit(scene, {0, 0}), &lowBox);
    high.sortingOrder = 9;
    EXPECT_EQ(Physics2D::pointHit(scene, {0, 0}), &highBox);
}

} // namespace
