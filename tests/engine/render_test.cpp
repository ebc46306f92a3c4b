/*
 * Builds small scenes in code and checks what rendering makes of them: sprite bounds, the items
 * and order of the draw list, camera values, hit ranking and particle bursts. Most tests follow
 * one path: create nodes with components through the fixture, call buildDrawList, then compare the
 * items with numbers worked out by hand. Screen, Time and Random are global, so the fixtures set
 * them to known values before use. Particle tests also move time forward with scene.step, because
 * a burst changes only as the scene is stepped.
 */
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Collider.hpp"
#include "engine/render/Affine2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/SpriteRenderer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace eng;

namespace {

// The size is in world units at scale 1. The pivot is a fraction of that size, so {0, 0} is the
// lower left corner and the default {0.5, 0.5} puts the middle of the sprite on the node.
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
    // Adds a renderer on a new node and fills it in afterwards. A null parent makes a root node.
    // The reference points into the scene, so it must not be used once the node has been
    // destroyed.
    SpriteRenderer& sprite(const char* name, int order = 0, Node* parent = nullptr, glm::vec2 size = {1, 1}) {
        Node& n = scene.createNode(name, parent);
        auto& r = n.addComponent<SpriteRenderer>();
        r.sprite = makeSprite(size);
        r.sortingOrder = order;
        return r;
    }
    // Names the nodes in the order they would be drawn. The cast is valid only while each item
    // comes from a SpriteRenderer, so tests that add particles or other passes must read the list
    // themselves.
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
    // The extent is the final size in the world, with the parent's scale already in it. The center
    // is the offset from the node before the parent's scale, which the checks multiply in.
    // Squeezing shows the first rule: 12 wide times 10/12 gives 10. At an eighth turn a 2 by 2 box
    // spans 2 cos 45 + 2 sin 45, about 2.83, on both axes.
    struct Case {
        const char* what;
        glm::vec2 size;
        glm::vec2 extent;
        glm::vec2 center{0, 0};
        glm::vec2 pivot{0.5f, 0.5f};
        glm::vec3 scale{1, 1, 1};
        float turn = 0; // degrees about z
        glm::vec3 parentScale{1, 1, 1};
        bool flipX = false;
    } cases[] = {
        {.what = "12 wide at scale 1", .size = {12, 2}, .extent = {12, 2}},
        {.what = "squeezed to fit", .size = {12, 2}, .extent = {10, 2}, .scale = {10.0f / 12.0f, 1, 1}},
        {.what = "non-uniform scale", .size = {2, 1}, .extent = {1, 3}, .scale = {0.5f, 3, 1}},
        {.what = "quarter turn swaps axes", .size = {4, 1}, .extent = {1, 4}, .turn = 90},
        {.what = "eighth turn grows the box", .size = {2, 2}, .extent = glm::vec2(2 * std::sqrt(2.0f)),
         .turn = 45},
        {.what = "parent scale counts", .size = {1, 1}, .extent = {2, 3}, .parentScale = {2, 3, 1}},
        {.what = "pivot at lower left", .size = {2, 2}, .extent = {2, 2}, .center = {1, 1}, .pivot = {0, 0}},
        {.what = "flip mirrors about the pivot", .size = {2, 2}, .extent = {2, 2}, .center = {-1, 1},
         .pivot = {0, 0}, .flipX = true},
        {.what = "negative scale mirrors too", .size = {2, 2}, .extent = {2, 2}, .center = {-1, 1},
         .pivot = {0, 0}, .scale = {-1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node& parent = scene.createNode("parent");
        parent.transform().setLocalPosition(glm::vec2(3, -1));
        parent.transform().setLocalScale(c.parentScale);
        Node& n = scene.createNode("sprite", &parent);
        n.transform().setLocalScale(c.scale);
        n.transform().setLocalEulerAngles({0, 0, c.turn});
        auto& r = n.addComponent<SpriteRenderer>();
        r.sprite = makeSprite(c.size, c.pivot);
        r.flipX = c.flipX;
        const Bounds2D b = r.bounds();
        // The parent's position is added here. For the lower left pivot the center is (3 + 1, -1 +
        // 1) = (4, 0), and flipping about that pivot moves it to (2, 0).
        EXPECT_NEAR(b.center.x, 3 + c.center.x * c.parentScale.x, 1e-4f);
        EXPECT_NEAR(b.center.y, -1 + c.center.y * c.parentScale.y, 1e-4f);
        EXPECT_NEAR(b.size.x, c.extent.x, 1e-4f);
        EXPECT_NEAR(b.size.y, c.extent.y, 1e-4f);
        scene.destroyNow(parent);
    }
}

// Without a sprite there is no size to measure, so bounds() falls back to a zero box at the node's
// position, and the renderer adds nothing to the draw list.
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
    // This must come after the colour is assigned. Both write color.a, so the other way round the
    // alpha would be 1 again instead of 0.4.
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
    // An item's transform maps a unit quad centred on zero. Its right edge at x = 0.5 times width
    // 2 is 1 unit along x, the quarter turn makes that (0, 1), and the node at (1, 1) brings it to
    // (1, 2).
    EXPECT_NEAR(right.x, 1, 1e-5f);
    EXPECT_NEAR(right.y, 2, 1e-5f);
    r.flipX = true;
    // The same list is filled again. Reading item 0 works because buildDrawList drops the earlier
    // items first; the flipped edge now points down, to (1, 1 - 1) = (1, 0).
    buildDrawList(scene, list);
    const glm::vec2 flipped = applyPoint(list.items.at(0).transform, {0.5f, 0});
    EXPECT_NEAR(flipped.x, 1, 1e-5f);
    EXPECT_NEAR(flipped.y, 0, 1e-5f);
}

// Fading goes through the Fadeable base but lands in the renderer's own colour. NaN has to become
// 0 explicitly: comparisons with NaN are false, so a plain clamp can let it through.
TEST_F(RenderFixture, AlphaIsClampedIntoColor) {
    auto& r = sprite("s");
    Fadeable& f = r;
    for (auto [in, out] : {std::pair{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {NAN, 0.0f}}) {
        f.setAlpha(in);
        EXPECT_EQ(r.color.a, out) << in;
        EXPECT_EQ(f.alpha(), out);
    }
}

// worldAffine2D must agree with the full 4x4 matrix cut down to 2D, for flat chains as well as for
// tilted ones.
TEST_F(RenderFixture, PlanarWorldMatrixMatchesTheFullOne) {
    struct Level {
        glm::vec3 pos, euler, scale;
    };
    // Each chain runs from root to leaf. The first two turn about z only, with depth and a
    // negative scale mixed in. The third tilts its middle level 40 degrees about x, which shortens
    // y, and the fourth turns half way about y, which mirrors x. Treating these two as plain z
    // turns would give wrong numbers.
    const std::vector<std::vector<Level>> chains = {
        {{{1, 2, 0}, {0, 0, 30}, {2, 0.5f, 1}}},
        {{{1, 2, 3}, {0, 0, 30}, {2, 0.5f, 4}}, {{-1, 0.5f, 2}, {0, 0, -75}, {-1, 3, 2}}},
        {{{0, 0, 0}, {0, 0, 10}, {1, 1, 1}},
         {{2, 0, 1}, {40, 0, 0}, {1, 2, 1}},
         {{1, 1, 1}, {0, 0, 20}, {1, 1, 1}}},
        {{{0, 1, 0}, {0, 180, 0}, {1, 1, 1}}, {{1, 0, 0}, {0, 0, 90}, {3, 1, 1}}},
    };
    for (std::size_t k = 0; k < chains.size(); ++k) {
        SCOPED_TRACE(k);
        Node* parent = nullptr;
        for (const Level& l : chains[k]) {
            parent = &scene.createNode("level", parent);
            parent->transform().setLocalPosition(l.pos);
            parent->transform().setLocalEulerAngles(l.euler);
            parent->transform().setLocalScale(l.scale);
        }
        // After the loop, parent is the deepest node of the chain, so both matrices include each
        // level above it.
        const glm::mat3 fast = worldAffine2D(parent->transform());
        const glm::mat3 full = affine2D(parent->transform().localToWorld());
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) EXPECT_NEAR(fast[c][r], full[c][r], 1e-4f) << c << "," << r;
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
    using Names = std::vector<std::string>;
    // Sorting order decides first: a.back at -2 leads and b.top at 5 ends. The four nodes at 0
    // keep tree order, so a's whole branch comes before b although b was created earlier than
    // a.child.
    EXPECT_EQ(drawnNames(), (Names{"a.back", "a", "a.child", "a.child.leaf", "b", "b.top"}));

    // Moving b to the front reorders only the nodes that tie at 0; a.back and b.top keep their
    // places.
    b.node().setSiblingIndex(0);
    EXPECT_EQ(drawnNames(), (Names{"a.back", "b", "a", "a.child", "a.child.leaf", "b.top"}));
}

TEST_F(DrawOrder, DisabledRenderersAndInactiveNodesAreAbsent) {
    auto& a = sprite("a");
    auto& b = sprite("b");
    sprite("b.child", 0, &b.node());
    auto& c = sprite("c");
    // The renderer itself is enabled here, but its parent has never been active, so it must not be
    // listed.
    sprite("hidden", 0, &scene.createInactiveNode("off"));
    // Disabling a renderer hides that one sprite, while deactivating a node takes its children
    // along, so b.child goes too.
    a.setEnabled(false);
    b.node().setActive(false);
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"c"}));
    a.setEnabled(true);
    b.node().setActive(true);
    c.node().setActive(false);
    // Renderers that come back return to their tree position instead of being appended at the end.
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"a", "b", "b.child"}));
}

TEST_F(DrawOrder, NodesMarkedForRemovalAreGoneAfterTheFrame) {
    auto& a = sprite("a");
    sprite("b");
    // destroy() only marks the node, and the step that follows carries out the removal. Tests that
    // need it gone at once call destroyNow().
    scene.destroy(a.node());
    scene.step(1.0f / 60);
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"b"}));
}

TEST_F(DrawOrder, ReusedObjectSlotsAreNotMistakenForDrawables) {
    struct Plain : Component {};
    // A stale record of the renderer could now point at a Plain, which has nothing to draw.
    // Repeating the round also checks the reverse case, a renderer made after a Plain was freed.
    for (int round = 0; round < 3; ++round) {
        Node& n = scene.createNode("s");
        n.addComponent<SpriteRenderer>().sprite = makeSprite({1, 1});
        EXPECT_EQ(drawnNames().size(), 1u);
        scene.destroyNow(n);
        // The freed slots go to the next objects made.
        Node& p = scene.createNode("plain");
        p.addComponent<Plain>();
        EXPECT_TRUE(drawnNames().empty());
        scene.destroyNow(p);
    }
}

// Adds one rectangle and writes the pass number into its layer, so a test can read from the
// finished list which pass ran when.
struct TaggedPass : SceneSystem, DrawContributor {
    int pass = 0;
    int drawPass() const override { return pass; }
    void contribute(Scene&, DrawList& list) override {
        DrawItem& item = list.items.emplace_back();
        item.kind = DrawItem::Kind::Rect;
        item.layer = pass;
    }
};
// The number is set in the constructor because scene.system<T>() is called without arguments.
struct OverlayPass : TaggedPass {
    OverlayPass() { pass = 200; }
};
struct CanvasPass : TaggedPass {
    CanvasPass() { pass = 100; }
};

TEST_F(DrawOrder, PassesRunInPassOrderAfterCameraInfo) {
    // The higher pass is created first on purpose: only sorting by drawPass() puts 100 before 200.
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
    // One sprite and two passes make three, so the leftover item must have been cleared.
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[0].kind, DrawItem::Kind::Sprite);
    EXPECT_EQ(list.items[1].layer, 100);
    EXPECT_EQ(list.items[2].layer, 200);
    EXPECT_EQ(list.cameraPosition, glm::vec2(2, -1));
    EXPECT_EQ(list.cameraHalfHeight, 7);
    EXPECT_EQ(list.screenSize, glm::vec2(540, 960));

    scene.destroyNow(camNode);
    // With no camera left the values return to the defaults, origin and half height 5, instead of
    // keeping those of the destroyed camera.
    buildDrawList(scene, list);
    EXPECT_EQ(list.cameraPosition, glm::vec2(0, 0));
    EXPECT_EQ(list.cameraHalfHeight, 5);
}

// Both boxes lie over the origin, so the renderer's sorting order beside each collider settles the
// hit. At 4 against 1 the first wins; after the change it is 4 against 9. The field is written
// directly, so the query must read it afresh.
TEST_F(DrawOrder, PointQueryRanksBySpriteSortingOrder) {
    auto& low = sprite("low", 4);
    auto& lowBox = low.node().addComponent<BoxCollider2D>();
    auto& high = sprite("high", 1);
    auto& highBox = high.node().addComponent<BoxCollider2D>();
    EXPECT_EQ(Physics2D::pointHit(scene, {0, 0}), &lowBox);
    high.sortingOrder = 9;
    EXPECT_EQ(Physics2D::pointHit(scene, {0, 0}), &highBox);
}

// One test stops the time scale, so TearDown resets Time to keep that from reaching later tests.
struct Particles : RenderFixture {
    void TearDown() override { Time::resetAll(); }
    // The node starts inactive because the system plays as soon as it is enabled; on an active
    // node it would burst before count and lifetimes were set. Seeding on each call makes equal
    // counts give equal bursts.
    ParticleSystem& burst(int count = 20) {
        Random::seed(7);
        Node& n = scene.createInactiveNode("burst");
        auto& ps = n.addComponent<ParticleSystem>();
        ps.count = count;
        ps.lifetimeMin = 0.5f;
        ps.lifetimeMax = 1.0f;
        n.setActive(true); // plays on enable
        return ps;
    }
    void run(float seconds, float dt = 1.0f / 60) {
        // The small margin absorbs rounding in the sum of steps, so that half a second at 1/60 is
        // 30 steps and not 31.
        for (float t = 0; t < seconds - 1e-4f; t += dt) scene.step(dt);
    }
};

TEST_F(Particles, BurstLivesAndDiesInGameTime) {
    auto& ps = burst();
    EXPECT_TRUE(ps.isAlive());
    EXPECT_EQ(ps.particles().size(), 20u);
    run(0.45f);
    EXPECT_EQ(ps.particles().size(), 20u) << "none may die before the shortest lifetime";
    // That makes 1.05 seconds in all, past the longest lifetime of 1.
    run(0.6f);
    EXPECT_FALSE(ps.isAlive());
    DrawList list;
    buildDrawList(scene, list);
    EXPECT_TRUE(list.items.empty());

    ps.play();
    EXPECT_EQ(ps.particles().size(), 20u);
}

TEST_F(Particles, FrozenAtTimeScaleZero) {
    auto& ps = burst();
    run(0.2f);
    // A real copy is needed; a reference would compare the live particles with themselves.
    const auto before = ps.particles();
    Time::setScale(0);
    run(5.0f);
    ASSERT_EQ(ps.particles().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(ps.particles()[i].position, before[i].position);
        EXPECT_EQ(ps.particles()[i].age, before[i].age);
    }
    Time::setScale(1);
    run(1.0f);
    EXPECT_FALSE(ps.isAlive());
}

TEST_F(Particles, DrawnWithinTheirRangesAndFollowTheirNode) {
    Random::seed(3);
    Node& n = scene.createInactiveNode("burst");
    n.transform().setPosition(glm::vec2(2, 1));
    auto& ps = n.addComponent<ParticleSystem>();
    ps.count = 50;
    ps.speedMin = 1;
    ps.speedMax = 2;
    ps.direction = {1, 0};
    ps.spread = 90;
    ps.gravity = {0, 0};
    ps.startScale = 1;
    ps.endScale = 0;
    // With one lifetime for all, each particle is exactly half way through its fade and shrink
    // after 0.5 seconds.
    ps.lifetimeMin = ps.lifetimeMax = 1;
    ps.colors = {Color{1, 0, 0, 1}, Color{0, 0, 1, 1}};
    ps.sortingOrder = 42;
    n.setActive(true);
    for (const auto& p : ps.particles()) {
        const float speed = glm::length(p.velocity);
        EXPECT_GE(speed, 1 - 1e-4f);
        EXPECT_LE(speed, 2 + 1e-4f);
        // The spread is the full angle of the fan, so 90 degrees allows 45 to either side of the
        // +x direction.
        EXPECT_LE(std::fabs(std::atan2(p.velocity.y, p.velocity.x)), glm::radians(45.0f) + 1e-4f);
        EXPECT_TRUE(p.color == ps.colors[0] || p.color == ps.colors[1]);
    }

    run(0.5f);
    DrawList list;
    buildDrawList(scene, list);
    ASSERT_EQ(list.items.size(), 50u);
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        const auto& p = ps.particles()[i];
        EXPECT_EQ(item.kind, DrawItem::Kind::Rect);
        EXPECT_EQ(item.sortingOrder, 42);
        // The tolerance of 0.02 leaves room for one step of 1/60, about 0.017 of the lifetime.
        EXPECT_NEAR(item.color.a, 0.5f, 0.02f);           // half faded
        EXPECT_NEAR(glm::length(glm::vec2(item.transform[0])), 0.5f, 0.02f); // half shrunk
        const glm::vec2 centre = applyPoint(item.transform, {0, 0});
        // Particle positions are relative to the node, so its (2, 1) is added when drawing.
        EXPECT_NEAR(centre.x, 2 + p.position.x, 1e-4f);
        EXPECT_NEAR(centre.y, 1 + p.position.y, 1e-4f);
        // The slowest case is speed 1 at 45 degrees: 0.707 * 0.5 = 0.35, just above the limit.
        EXPECT_GT(p.position.x, 0.3f); // flew right at 1..2 units/s for half a second
    }
}

TEST_F(Particles, GravityBendsTheFlight) {
    Random::seed(1);
    Node& n = scene.createInactiveNode("burst");
    auto& ps = n.addComponent<ParticleSystem>();
    ps.count = 1;
    ps.speedMin = ps.speedMax = 4;
    ps.spread = 0;
    ps.direction = {0, 1};
    ps.gravity = {0, -8};
    ps.lifetimeMin = ps.lifetimeMax = 10;
    n.setActive(true);
    run(1.0f, 1.0f / 100);
    const auto& p = ps.particles().at(0);
    // Velocity is 4 - 8 * 1 = -4 after one second. The position gets a wider tolerance, since
    // adding up steps of 0.01 is off from the exact curve by about 0.04.
    EXPECT_NEAR(p.velocity.y, -4, 1e-3f);
    EXPECT_NEAR(p.position.y, 0, 0.1f); // 4t - 4t^2 at t = 1
    EXPECT_NEAR(p.position.x, 0, 1e-5f);
}

TEST_F(Particles, CountFromDataIsBounded) {
    // Clearing the log first ensures that the line found below was written by this test. An
    // oversized count is cut to maxCount, and a negative one gives no particles.
    Log::clearRing();
    EXPECT_EQ(burst(1'000'000).particles().size(), static_cast<std::size_t>(ParticleSystem::maxCount));
    EXPECT_TRUE(Log::contains("cut to"));
    EXPECT_FALSE(burst(-5).isAlive());
}

TEST_F(Particles, SameSeedSameBurst) {
    // Both results are copied, and burst() seeds again before each, so even the second system in
    // the same scene must draw the same velocities.
    const auto first = burst().particles();
    const auto second = burst().particles();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].velocity, second[i].velocity);
}

} // namespace
