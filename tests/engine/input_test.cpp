/*
 * Checks the path of a touch from raw pointer events to the component that receives it. A
 * PointerTracker turns press, move, release and cancel into one PointerFrame per take, Input holds
 * that frame, and the scene step hands it to the handler on the collider that was hit. The camera
 * tests cover the conversion between pixels and world units, and the query tests cover which
 * collider wins when several overlap. The scene tests share a fixture with a 1080x1920 screen and
 * one camera, while the tracker tests need neither.
 */
#include "engine/core/Scene.hpp"
#include "engine/input/Collider.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Sortable.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace eng;

namespace {

// Gives a node an explicit sorting order for the point query. A node without such a component
// counts as order 0.
struct Layer : Component, Sortable {
    int order = 0;
    explicit Layer(int o) : order(o) {}
    int sortingOrder() const override { return order; }
};

// The scene is new for each test, but the screen size and the input state are global, so SetUp
// sets them again. Without the input reset, a touch left by one test could leak into the next.
struct CameraFixture : ::testing::Test {
    Scene scene;
    Camera* cam = nullptr;
    void SetUp() override {
        Screen::setSize(1080, 1920);
        cam = &scene.createNode("Main Camera").addComponent<Camera>();
        Input::reset();
    }
    // The returned reference belongs to a node of the scene and is valid only while that node
    // lives. The position is set after the parent is attached, so under a scaled parent it still
    // means a place in the world, while the size is scaled by the parent.
    BoxCollider2D& box(const char* name, glm::vec2 pos, glm::vec2 size = {1, 1}, Node* parent = nullptr) {
        Node& n = scene.createNode(name, parent);
        n.transform().setPosition(pos);
        auto& c = n.addComponent<BoxCollider2D>();
        c.size = size;
        return c;
    }
};

using CameraMath = CameraFixture;

// The view is 10 units high, so its width is 10 * 1080 / 1920 = 5.625 units and one unit covers
// 192 pixels. Pixel y grows upwards, as world y does. Pixel (108, 192) is a tenth of the way along
// both axes, which gives x = (0.1 - 0.5) * 5.625 = -2.25 and y = (0.1 - 0.5) * 10 = -4.
TEST_F(CameraMath, ScreenToWorldAtPortraitHd) {
    struct Case {
        glm::vec2 px;
        glm::vec2 world;
    } cases[] = {
        {{0, 0}, {-2.8125f, -5.0f}},
        {{1080, 1920}, {2.8125f, 5.0f}},
        {{540, 960}, {0, 0}},
        {{540, 1920}, {0, 5.0f}},
        {{108, 192}, {-2.25f, -4.0f}},
    };
    for (const auto& c : cases) {
        const glm::vec3 w = cam->screenToWorld(c.px);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f);
        EXPECT_NEAR(w.y, c.world.y, 1e-4f);
        const glm::vec2 back = cam->worldToScreen(w);
        EXPECT_NEAR(back.x, c.px.x, 1e-2f);
        EXPECT_NEAR(back.y, c.px.y, 1e-2f);
    }
    // Moving the camera moves the world point under the screen centre by the same amount and
    // leaves the visible width as it was.
    cam->node().transform().setPosition(glm::vec2(1.0f, -2.0f));
    EXPECT_NEAR(cam->screenToWorld({540, 960}).x, 1.0f, 1e-5f);
    EXPECT_NEAR(cam->screenToWorld({540, 960}).y, -2.0f, 1e-5f);
    EXPECT_NEAR(cam->worldWidth(), 5.625f, 1e-5f);
}

using PointQuery = CameraFixture;

// The point (0.2, 0.2) lies inside all three boxes, and each step takes the current winner away,
// so the hits run through orders 5, 1 and 0. The box created last loses to the one with order 1,
// which shows that sorting order counts before draw order.
TEST_F(PointQuery, PicksTopmostAndSkipsDisabledAndInactive) {
    auto& low = box("low", {0, 0}, {2, 2});
    low.node().addComponent<Layer>(1);
    auto& high = box("high", {0.5f, 0}, {2, 2});
    high.node().addComponent<Layer>(5);
    auto& later = box("later", {0, 0}, {2, 2}); // sorting 0, drawn last
    EXPECT_EQ(Physics2D::pointHit({0.2f, 0.2f}), &high);
    high.setEnabled(false);
    EXPECT_EQ(Physics2D::pointHit({0.2f, 0.2f}), &low);
    // Switching off the node must hide its collider just as disabling the collider itself does.
    low.node().setActive(false);
    EXPECT_EQ(Physics2D::pointHit({0.2f, 0.2f}), &later);
    later.setEnabled(false);
    EXPECT_EQ(Physics2D::pointHit({0.2f, 0.2f}), nullptr);
}

TEST_F(PointQuery, SameOrderPrefersLaterInDrawOrderAndFollowsTransforms) {
    Node& parent = scene.createNode("parent");
    parent.transform().setLocalScale({2, 2, 1});
    parent.transform().setPosition(glm::vec2(3, 0));
    auto& first = box("first", {3, 0}, {1, 1}, &parent); // world box 2x2 around (3, 0)
    // The doubled box reaches from 2 to 4 in x and from -1 to 1 in y, so this point is just inside
    // its corner and the next one just outside its right edge.
    EXPECT_EQ(Physics2D::pointHit({3.9f, 0.9f}), &first);
    EXPECT_EQ(Physics2D::pointHit({4.1f, 0}), nullptr);
    auto& second = box("second", {3, 0}, {1, 1}, &parent);
    EXPECT_EQ(Physics2D::pointHit({3.5f, 0}), &second);
    // The offset is in local units, so the parent's scale turns 0.25 into 0.5 and the first box
    // now spans 2.5 to 4.5. The second still ends at 4, so only the first can be hit at 4.4.
    first.offset = {0.25f, 0};
    EXPECT_EQ(Physics2D::pointHit({4.4f, 0}), &first);
}

struct Grabbed : Component, PointerHandler {
    int down = 0, drag = 0, up = 0;
    void onPointerDown() override { ++down; }
    void onPointerDrag() override { ++drag; }
    void onPointerUp() override { ++up; }
};

using PointerEvents = CameraFixture;

TEST_F(PointerEvents, BeginDragEndOnTheTouchedColliderOnly) {
    auto& target = box("target", {0, 0});
    auto& h = target.node().addComponent<Grabbed>();
    auto& other = box("other", {2, 0}).node().addComponent<Grabbed>();
    PointerTracker t;
    // The order matters: events go into the tracker, take makes a frame of them, and the step
    // delivers that frame. A frame set after the step would be seen one step late.
    auto frame = [&](auto&& f) {
        f();
        Input::setFrame(t.take());
        scene.step(1.0f / 60);
    };
    frame([&] { t.press(cam->worldToScreen({0, 0, 0})); });
    frame([&] { t.move(cam->worldToScreen({2, 0, 0})); });
    // A finger that is held without moving still counts as a drag frame, so this frame and the
    // move before it give the two drags expected below. The release frame adds an up and no drag.
    frame([] {});
    frame([&] { t.release(cam->worldToScreen({2, 0, 0})); });
    EXPECT_EQ(h.down, 1);
    EXPECT_EQ(h.drag, 2);
    EXPECT_EQ(h.up, 1);
    EXPECT_EQ(other.down + other.drag + other.up, 0);
    // A touch that begins elsewhere and ends on the collider is not its touch.
    frame([&] { t.press(cam->worldToScreen({-2, 0, 0})); });
    // The press at (-2, 0) hit neither box, so no handler owns this touch and the counts stay as
    // the first touch left them.
    frame([&] { t.release(cam->worldToScreen({0, 0, 0})); });
    EXPECT_EQ(h.down, 1);
    EXPECT_EQ(h.up, 1);
}

TEST(PointerTrackerFrames, OnePressIsExactlyOneWentDown) {
    PointerTracker t;
    t.press({10, 10});
    t.press({10, 10}); // the same press arriving again (touch and mouse for one finger)
    // If the repeated press had been queued as a second one, the next take would report wentDown
    // again.
    PointerFrame f = t.take();
    EXPECT_TRUE(f.wentDown);
    EXPECT_TRUE(f.held);
    f = t.take();
    EXPECT_FALSE(f.wentDown);
    EXPECT_TRUE(f.held);
    t.release({12, 10});
    f = t.take();
    EXPECT_TRUE(f.released);
    EXPECT_FALSE(f.held);
}

// Raw events that reach the tracker between two frame steps (a long frame on a slow phone),
// and the frames they must come out as: each press and release in a frame of its own, at its
// own position, moves folded into the latest.
struct Raw {
    char kind; // p press, m move, r release, c cancel
    float x;
};
// The frame expected from one take. Only x is compared, since the events all use y = 10.
struct Out {
    bool wentDown, released, held;
    float x;
};
// A list of frames may be longer than the events need. The extra frame at the end shows the state
// the pointer settles into.
struct LongFrame {
    const char* what;
    std::vector<Raw> events;
    std::vector<Out> frames;
};

// In the first case the press at 1 fills one frame, the move to 5 is folded into the release at 5,
// and the press at 9 gets a frame of its own. The fourth take finds nothing new and reports the
// finger still held at 9.
TEST(PointerTrackerFrames, EventsOfOneLongFrameKeepTheirOwnPlaces) {
    const std::vector<LongFrame> cases = {
        {"a drop, then the next finger down", {{'p', 1}, {'m', 5}, {'r', 5}, {'p', 9}},
         {{true, false, true, 1}, {false, true, false, 5}, {true, false, true, 9}, {false, false, true, 9}}},
        {"a press, then the finger moves on", {{'p', 1}, {'m', 3}, {'m', 4}}, {{true, false, true, 1}, {false, false, true, 4}}},
        {"a tap", {{'m', 2}, {'p', 2}, {'r', 2}}, {{true, false, true, 2}, {false, true, false, 2}, {false, false, false, 2}}},
        {"a release, then the mouse hovers on", {{'p', 1}, {'r', 5}, {'m', 8}},
         {{true, false, true, 1}, {false, true, false, 5}, {false, false, false, 8}}},
        {"a double tap", {{'p', 1}, {'r', 1}, {'p', 7}, {'r', 7}},
         {{true, false, true, 1}, {false, true, false, 1}, {true, false, true, 7}, {false, true, false, 7}}},
        {"a drag cut off by the app going away", {{'p', 3}, {'m', 6}, {'c', 0}},
         {{true, false, true, 3}, {false, true, false, 6}, {false, false, false, 6}}},
    };
    for (const LongFrame& c : cases) {
        PointerTracker t;
        // The events all go in before the first take, as they would during one long frame, so the
        // tracker has to queue them. A cancel carries no position: it comes out as a release at
        // the last known place, 6 in the last case, and the 0 in its row is ignored.
        for (const Raw& e : c.events) {
            const glm::vec2 at{e.x, 10};
            if (e.kind == 'p') t.press(at);
            else if (e.kind == 'm') t.move(at);
            else if (e.kind == 'r') t.release(at);
            else t.cancel();
        }
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            const PointerFrame f = t.take();
            const Out& want = c.frames[i];
            EXPECT_EQ(f.wentDown, want.wentDown) << c.what << ", frame " << i;
            EXPECT_EQ(f.released, want.released) << c.what << ", frame " << i;
            EXPECT_EQ(f.held, want.held) << c.what << ", frame " << i;
            EXPECT_EQ(f.position.x, want.x) << c.what << ", frame " << i;
        }
        // Once the listed frames are taken, no press or release may be left over for a later
        // frame.
        EXPECT_FALSE(t.waiting()) << c.what;
    }
}

} // namespace
