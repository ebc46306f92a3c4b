/*
 * Checks easing curves as plain functions of progress, then tweens as a running scene drives them.
 * A tween test builds a scene, starts a tween on a node or on a component with an alpha, advances
 * game time with scene.step() and compares the value reached with one worked out by hand. The
 * returned handle tells whether the tween still runs, and the scene's TweenSystem tells how many
 * are left. Time is global, so the fixture resets it around each test, and loops over cases that
 * need a fresh start reset it again and build a new scene.
 */
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Fadeable.hpp"
#include "engine/tween/Tween.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace eng;

namespace {

// Stores what it is given without clamping, so range checks see the value the tween really passed.
// The counter tells a write from no write even when the alpha would be the same; assigning the
// field directly does not count.
struct FadeProbe : Component, Fadeable {
    float a = 1.0f;
    int writes = 0;
    float alpha() const override { return a; }
    void setAlpha(float v) override {
        a = v;
        ++writes;
    }
};

// A component without Fadeable, for the refusal of a fade.
struct Plain : Component {};

// Some tests change the time scale, which would slow or stop whatever runs next, so time is reset
// on both sides. The log ring is emptied so that a search for a message cannot find one from an
// earlier test.
struct TweenTest : ::testing::Test {
    void SetUp() override {
        Time::resetAll();
        Log::clearRing();
    }
    void TearDown() override { Time::resetAll(); }
};

void expectVec(const glm::vec3& got, const glm::vec3& want, float eps = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

// With this ease the expected value is simply start plus elapsed fraction times distance.
const Ease linear{Ease::Kind::Linear};

} // namespace

// ---- eases ----

TEST(Eases, EveryNameMapsToItsKindAndStartsAtZeroAndEndsAtOne) {
    // Relies on Curve being the last kind: the loop takes those before it, which can be found by
    // name. A kind placed after Curve would not be visited.
    for (int k = 0; k < static_cast<int>(Ease::Kind::Curve); ++k) {
        const auto kind = static_cast<Ease::Kind>(k);
        const std::string name(Ease::name(kind));
        SCOPED_TRACE(name);
        auto e = Ease::named(name);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->kind(), kind);
        // Exact comparison on purpose: an ease that ends a rounding error away from 1 would leave
        // its tween beside the target.
        EXPECT_EQ(e->evaluate(0.0f), 0.0f);
        EXPECT_EQ(e->evaluate(1.0f), 1.0f);
        EXPECT_EQ(e->evaluate(-3.0f), 0.0f); // progress is clamped
        EXPECT_EQ(e->evaluate(7.0f), 1.0f);
    }
    EXPECT_FALSE(Ease::named("outquad").has_value()); // names are exact
    EXPECT_FALSE(Ease::named("Curve").has_value());
}

TEST(Eases, FormulasMatchTheirShapes) {
    struct Case {
        Ease::Kind kind;
        float t;
        float want;
    };
    // Worked by hand: OutQuad is 1 - (1 - 0.5)^2 = 0.75, InOutQuad in its first half is 2 * 0.25^2
    // = 0.125, OutCubic is 1 - 0.5^3 = 0.875. OutBounce at 0.2 is still on its first arc, 7.5625 *
    // t^2.
    const Case cases[] = {
        {Ease::Kind::Linear, 0.3f, 0.3f},
        {Ease::Kind::InQuad, 0.5f, 0.25f},
        {Ease::Kind::OutQuad, 0.5f, 0.75f},
        {Ease::Kind::InOutQuad, 0.25f, 0.125f},
        {Ease::Kind::InCubic, 0.5f, 0.125f},
        {Ease::Kind::OutCubic, 0.5f, 0.875f},
        {Ease::Kind::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
        {Ease::Kind::InOutSine, 0.5f, 0.5f},
        {Ease::Kind::OutBounce, 0.2f, 7.5625f * 0.04f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Ease::name(c.kind)));
        EXPECT_NEAR(Ease(c.kind).evaluate(c.t), c.want, 1e-5f);
    }
    EXPECT_EQ(Ease().kind(), Ease::Kind::OutQuad);
    EXPECT_GT(Ease(Ease::Kind::OutBack).evaluate(0.7f), 1.0f); // overshoot is kept
    EXPECT_LT(Ease(Ease::Kind::InBack).evaluate(0.2f), 0.0f);
}

TEST(Eases, CurveInterpolatesItsKeysLinearlyAndClamps) {
    // Once sorted by t, 0.25 lies halfway between (0, 0) and (0.5, 1), giving 0.5, and 0.75
    // halfway between (0.5, 1) and (1, 0.5), giving 0.75. The end value may differ from 1.
    const Ease c = Ease::curve({{0.5f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.5f}}); // any order from code
    EXPECT_EQ(c.kind(), Ease::Kind::Curve);
    EXPECT_NEAR(c.evaluate(0.25f), 0.5f, 1e-6f);
    EXPECT_NEAR(c.evaluate(0.75f), 0.75f, 1e-6f);
    EXPECT_EQ(c.evaluate(1.0f), 0.5f);

    const Ease inner = Ease::curve({{0.2f, 0.4f}, {0.6f, 0.8f}});
    EXPECT_EQ(inner.evaluate(0.0f), 0.4f); // before the first key: its value
    EXPECT_EQ(inner.evaluate(1.0f), 0.8f); // after the last key: its value
    EXPECT_NEAR(inner.evaluate(0.4f), 0.6f, 1e-6f);

    // Two keys with the same t make a jump. The checks sit on either side of it and leave the
    // value at exactly 0.5 open.
    const Ease step = Ease::curve({{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}});
    EXPECT_EQ(step.evaluate(0.49f), 0.0f);
    EXPECT_EQ(step.evaluate(0.51f), 1.0f);
}

TEST(Eases, FromJsonReadsANameOrKeysAndExplainsEverythingElse) {
    std::string err;
    auto named = Ease::fromJson("InOutBack", err);
    ASSERT_TRUE(named.has_value()) << err;
    EXPECT_EQ(named->kind(), Ease::Kind::InOutBack);

    // A quarter of the time is halfway to the key (0.5, 0.9), hence 0.45.
    auto keyed = Ease::fromJson(nlohmann::json::parse(R"({"keys": [[0, 0], [0.5, 0.9], [1, 1]]})"), err);
    ASSERT_TRUE(keyed.has_value()) << err;
    EXPECT_EQ(keyed->kind(), Ease::Kind::Curve);
    EXPECT_NEAR(keyed->evaluate(0.25f), 0.45f, 1e-6f);

    struct Bad {
        const char* json;
        const char* reason;
    };
    // The expected text is a fragment of the error, and a path such as keys/1 counts from zero, so
    // it names the second key. Unlike curves built in code, keys from JSON must already be in time
    // order. 1e300 is a valid double but too large for a float.
    const Bad bad[] = {
        {R"("Bouncy")", "unknown ease name"},
        {R"(3)", "got a number"},
        {R"(null)", "got null"},
        {R"([[0, 0]])", "got an array"},
        {R"({})", "needs \"keys\""},
        {R"({"keys": 1})", "needs \"keys\""},
        {R"({"keys": []})", "at least one key"},
        {R"({"keys": [[0, 0]], "loop": true})", "unknown key \"loop\""},
        {R"({"keys": [[0, 0], [1]]})", "keys/1"},
        {R"({"keys": [[0, 0], [1, "x"]]})", "keys/1"},
        {R"({"keys": [0, 1]})", "keys/0"},
        {R"({"keys": [[0.5, 0], [0.2, 1]]})", "keys/1: t must not go down"},
        {R"({"keys": [[0, 1e300]]})", "out of range"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.json);
        // The string is shared by the cases, so a leftover message could satisfy the next search.
        err.clear();
        EXPECT_FALSE(Ease::fromJson(nlohmann::json::parse(b.json), err).has_value());
        EXPECT_NE(err.find(b.reason), std::string::npos) << err;
    }
}

// ---- tweens ----

TEST_F(TweenTest, EachKindAppliesItsFromValueAtOnceAndEndsOnTheTarget) {
    // One row per tween function. The reader returns three components for every kind, with alpha
    // repeated in each, so that the loop can treat them alike.
    struct Case {
        const char* name;
        std::function<Tween(Node&, FadeProbe&)> make;
        std::function<glm::vec3(Node&, FadeProbe&)> read;
        glm::vec3 fromValue;
        glm::vec3 target;
    };
    const std::vector<Case> cases = {
        {"move", [](Node& n, FadeProbe&) { return tween::move(n, {3, -1, 0}, 1.0f).from(glm::vec3(-2, 4, 0)); },
         [](Node& n, FadeProbe&) { return n.transform().position(); }, {-2, 4, 0}, {3, -1, 0}},
        {"moveLocal",
         [](Node& n, FadeProbe&) { return tween::moveLocal(n, {3, -1, 0}, 1.0f).from(glm::vec3(-2, 4, 0)); },
         [](Node& n, FadeProbe&) { return n.transform().localPosition(); }, {-2, 4, 0}, {3, -1, 0}},
        {"rotate",
         [](Node& n, FadeProbe&) { return tween::rotate(n, {0, 0, 90}, 1.0f).from(glm::vec3(0, 0, 30)); },
         [](Node& n, FadeProbe&) { return n.transform().eulerAngles(); }, {0, 0, 30}, {0, 0, 90}},
        {"scale", [](Node& n, FadeProbe&) { return tween::scale(n, glm::vec3(1.0f), 1.0f).from(0.2f); },
         [](Node& n, FadeProbe&) { return n.transform().localScale(); }, glm::vec3(0.2f), glm::vec3(1.0f)},
        {"fade", [](Node&, FadeProbe& p) { return tween::fade(p, 1.0f, 1.0f).from(0.0f); },
         [](Node&, FadeProbe& p) { return glm::vec3(p.alpha()); }, glm::vec3(0.0f), glm::vec3(1.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Time::resetAll();
        Scene scene;
        // A moved, scaled parent tells world from local values apart.
        Node& parent = scene.createNode("parent");
        parent.transform().setLocalPosition(glm::vec3(1, 1, 0));
        parent.transform().setLocalScale(glm::vec3(2.0f));
        Node& n = scene.createNode("n", &parent);
        n.transform().setLocalPosition(glm::vec3(0.5f, 0.5f, 0));
        auto& probe = n.addComponent<FadeProbe>();

        // from() has to show before any step is taken, or the node would be drawn for one frame at
        // its old value. In the first row that means world x = -2, which is local x = -1.5 under
        // this parent.
        Tween t = c.make(n, probe);
        EXPECT_TRUE(t.isActive());
        expectVec(c.read(n, probe), c.fromValue);
        scene.step(0.5f);
        // For the first row x is now -2 + 5 * 0.75 = 1.75.
        const glm::vec3 mid = c.read(n, probe);
        // OutQuad: three quarters of the way at half time.
        expectVec(mid, c.fromValue + (c.target - c.fromValue) * 0.75f);
        scene.step(0.5f);
        expectVec(c.read(n, probe), c.target);
        EXPECT_FALSE(t.isActive());
    }
}

TEST_F(TweenTest, WithoutFromATweenStartsFromTheCurrentValue) {
    Scene scene;
    Node& n = scene.createNode("n");
    n.transform().setLocalPosition(glm::vec3(2, 0, 0));
    auto& probe = n.addComponent<FadeProbe>();
    // Set past setAlpha(), so the write counter stays at zero and can show that starting a fade
    // writes nothing.
    probe.a = 0.4f;
    tween::move(n, {4, 0, 0}, 1.0f, linear);
    tween::fade(probe, 0.0f, 1.0f, linear);
    EXPECT_EQ(n.transform().position().x, 2.0f); // nothing moves before the first step
    EXPECT_EQ(probe.writes, 0);
    // A quarter of the way: 2 + 2 * 0.25 = 2.5 for x, and 0.4 * 0.75 = 0.3 for alpha.
    scene.step(0.25f);
    EXPECT_NEAR(n.transform().position().x, 2.5f, 1e-5f);
    EXPECT_NEAR(probe.alpha(), 0.3f, 1e-5f);
}

TEST_F(TweenTest, EaseIsOutQuadUnlessSetAndSetEaseTakesOverMidway) {
    struct Case {
        const char* name;
        std::function<Tween(Node&)> make;
        float atHalf;
    };
    // Distance 10 at half time: OutQuad gives 7.5, linear 5, InQuad 2.5. On the curve, 0.5 is a
    // third of the way from the key at 0.25 to the one at 1, so x is a third of the way from 8 to
    // 10.
    const std::vector<Case> cases = {
        {"default", [](Node& n) { return tween::move(n, {10, 0, 0}, 1.0f); }, 7.5f},
        {"linear", [](Node& n) { return tween::move(n, {10, 0, 0}, 1.0f, linear); }, 5.0f},
        {"setEase", [](Node& n) { return tween::move(n, {10, 0, 0}, 1.0f).setEase(Ease(Ease::Kind::InQuad)); },
         2.5f},
        {"curve",
         [](Node& n) { return tween::move(n, {10, 0, 0}, 1.0f, Ease::curve({{0, 0}, {0.25f, 0.8f}, {1, 1}})); },
         8.0f + 2.0f * (0.25f / 0.75f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Time::resetAll();
        Scene scene;
        Node& n = scene.createNode("n");
        // The handle is dropped here and the tween runs on: the scene keeps it, not the handle.
        c.make(n);
        scene.step(0.5f);
        EXPECT_NEAR(n.transform().position().x, c.atHalf, 1e-4f);
    }
}

TEST_F(TweenTest, ReachesTheTargetExactlyAndCompletesOnce) {
    Scene scene;
    Node& n = scene.createNode("n");
    // start + (target - start) rounds off target in float for these values.
    n.transform().setLocalPosition(glm::vec3(1.3f, -2.7f, 0));
    const glm::vec3 target(0.1f, 0.2f, 0.0f);
    int completions = 0;
    glm::vec3 seenAtCompletion(0.0f);
    // The callback records the position itself, which proves that the final value is written
    // before completion is reported.
    Tween t = tween::move(n, target, 1.0f, Ease(Ease::Kind::InOutBack)).onComplete([&] {
        ++completions;
        seenAtCompletion = n.transform().position();
    });
    for (int i = 0; i < 59; ++i) scene.step(1.0f / 60.0f);
    EXPECT_TRUE(t.isActive()); // not early
    EXPECT_NE(n.transform().position(), target);
    // Sixty steps of 1/60 need not add up to exactly 1 in float, so one extra step is allowed.
    for (int i = 0; i < 2 && t.isActive(); ++i) scene.step(1.0f / 60.0f);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(n.transform().position(), target);
    EXPECT_EQ(seenAtCompletion, target);
    // More frames after the end would expose a second completion.
    for (int i = 0; i < 5; ++i) scene.step(1.0f / 60.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(scene.system<TweenSystem>().activeCount(), 0u);
}

TEST_F(TweenTest, ZeroOrInvalidDurationLandsOnTheFirstStep) {
    // NaN needs its own case because every ordered comparison with it is false: a test for
    // "duration not above zero" written as d <= 0 would let it through and divide by it.
    for (float d : {0.0f, -1.0f, std::nanf("")}) {
        SCOPED_TRACE(d);
        Time::resetAll();
        Scene scene;
        Node& n = scene.createNode("n");
        Tween t = tween::scale(n, glm::vec3(3.0f), d);
        scene.step(0.016f);
        EXPECT_EQ(n.transform().localScale(), glm::vec3(3.0f));
        EXPECT_FALSE(t.isActive());
    }
}

namespace {
// Starts a one-second linear move on its first frame step.
struct Starter : Component {
    Tween t;
    void onFrame() override {
        if (!t.isActive() && node().transform().position().x == 0.0f)
            t = tween::move(node(), {4, 0, 0}, 1.0f, Ease(Ease::Kind::Linear));
    }
};
} // namespace

TEST_F(TweenTest, ATweenMadeDuringAFrameFirstMovesOnTheNext) {
    Scene scene;
    Node& n = scene.createNode("n");
    n.addComponent<Starter>();
    scene.step(0.25f); // onFrame starts the tween; the time of this frame is not its own
    EXPECT_EQ(n.transform().position().x, 0.0f);
    scene.step(0.25f);
    EXPECT_NEAR(n.transform().position().x, 1.0f, 1e-5f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesTweens) {
    Scene scene;
    Node& n = scene.createNode("n");
    auto& probe = n.addComponent<FadeProbe>();
    Tween move = tween::move(n, {10, 0, 0}, 1.0f, linear);
    Tween fade = tween::fade(probe, 0.0f, 1.0f, linear);
    scene.step(0.5f);
    Time::setScale(0.0f);
    // Ten seconds of frames, far beyond the duration, yet both values stay at their halfway mark.
    for (int i = 0; i < 100; ++i) scene.step(0.1f);
    EXPECT_NEAR(n.transform().position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(probe.alpha(), 0.5f, 1e-5f);
    EXPECT_TRUE(move.isActive());
    EXPECT_TRUE(fade.isActive());
    Time::setScale(0.5f); // scaled time: one real second is half a game second
    // Half a second of game time is just what was left, so x goes from 5 to 10.
    scene.step(1.0f);
    EXPECT_EQ(n.transform().position().x, 10.0f);
    EXPECT_FALSE(move.isActive());
}

TEST_F(TweenTest, ATweenWhoseTargetGoesIsDroppedWithoutTouchingIt) {
    struct Case {
        const char* name;
        void (*remove)(Scene&, Node& parent, Node& child);
    };
    // Two ways of freeing the target at once, directly and through its parent, and one that delays
    // it.
    const Case cases[] = {
        {"destroyNow", [](Scene& s, Node&, Node& child) { s.destroyNow(child); }},
        {"parent destroyNow", [](Scene& s, Node& parent, Node&) { s.destroyNow(parent); }},
        // Marked in this frame and still in memory until its end: the tween lets it be.
        {"destroy", [](Scene& s, Node&, Node& child) { s.destroy(child); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Time::resetAll();
        Scene scene;
        Node& parent = scene.createNode("parent");
        Node& child = scene.createNode("child", &parent);
        auto& probe = child.addComponent<FadeProbe>();
        // Turns false when the component is gone, so the test can ask whether the probe may still
        // be read.
        const Ref<FadeProbe> probeRef(&probe);
        bool completed = false;
        Tween fade = tween::fade(probe, 0.0f, 1.0f).onComplete([&] { completed = true; });
        Tween move = tween::move(child, {5, 5, 0}, 1.0f).onComplete([&] { completed = true; });
        Tween rot = tween::rotate(child, {0, 0, 90}, 1.0f);
        // Get the tweens under way first, so that removal catches them in the middle of their run.
        scene.step(0.25f);
        const int writes = probe.writes;
        const glm::vec3 pos = child.transform().position();

        c.remove(scene, parent, child);
        if (probeRef) {
            // Still there this frame: nothing may write to it any more.
            scene.system<TweenSystem>().run(scene);
            EXPECT_EQ(probe.writes, writes);
            EXPECT_EQ(child.transform().position(), pos);
        }
        scene.step(0.25f);
        // Well past the duration: a tween that had survived would complete now and set the flag.
        scene.step(2.0f);
        EXPECT_FALSE(probeRef);
        EXPECT_FALSE(fade.isActive());
        EXPECT_FALSE(move.isActive());
        EXPECT_FALSE(rot.isActive());
        EXPECT_FALSE(completed);
        EXPECT_EQ(scene.system<TweenSystem>().activeCount(), 0u);
    }
}

TEST_F(TweenTest, TweensOnOneTargetRunSideBySide) {
    // The win image pop: a flight and a scale-up with their own times and eases.
    Scene scene;
    Node& img = scene.createNode("img");
    img.transform().setLocalScale(glm::vec3(0.0f));
    // Two fadeable components on one node: a fade follows the component it was given, not the
    // node.
    auto& a = img.addComponent<FadeProbe>();
    auto& b = img.addComponent<FadeProbe>();
    Tween fly = tween::move(img, {0, 3, 0}, 1.0f, linear);
    Tween grow = tween::scale(img, glm::vec3(1.0f), 0.8f, Ease(Ease::Kind::OutBack));
    tween::fade(a, 0.0f, 0.5f, linear);
    tween::fade(b, 1.0f, 0.5f, linear).from(0.0f);
    // At 0.4 s the flight is at 3 * 0.4 = 1.2, the scale halfway through its 0.8 s, and the fades
    // at 0.4 / 0.5 = 0.8 of theirs.
    scene.step(0.4f);
    EXPECT_NEAR(img.transform().position().y, 1.2f, 1e-5f);
    EXPECT_NEAR(img.transform().localScale().x, Ease(Ease::Kind::OutBack).evaluate(0.5f), 1e-5f);
    EXPECT_NEAR(a.alpha(), 0.2f, 1e-5f);
    EXPECT_NEAR(b.alpha(), 0.8f, 1e-5f);
    scene.step(0.4f);
    EXPECT_FALSE(grow.isActive());
    EXPECT_TRUE(fly.isActive());
    EXPECT_EQ(img.transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(a.alpha(), 0.0f);
    EXPECT_EQ(b.alpha(), 1.0f);
    // The total is now 1.05 s; the surplus must not carry the node past its target.
    scene.step(0.25f);
    EXPECT_EQ(img.transform().position(), glm::vec3(0, 3, 0));
}

TEST_F(TweenTest, RotateModesChooseTheWayRound) {
    struct Case {
        RotateMode mode;
        float startZ, targetZ;
        std::vector<float> expected; // world z at 1/4, 1/2, 3/4 and the end, in [0, 360)
    };
    // Shortest goes from 350 to 10 by +20 degrees, across zero. Fast goes by the plain difference,
    // -340, so a quarter is 350 - 85 = 265; a difference of 380 counts as 20. FastBeyond360 keeps
    // whole turns: 720 degrees pass 180, 360, 540 and 720.
    const Case cases[] = {
        {RotateMode::Shortest, 350, 10, {355, 0, 5, 10}},
        {RotateMode::Shortest, 10, 350, {5, 0, 355, 350}},
        {RotateMode::Shortest, 0, 180, {45, 90, 135, 180}}, // half a turn goes forwards
        {RotateMode::Fast, 350, 10, {265, 180, 95, 10}},
        {RotateMode::Fast, 350, 730, {355, 0, 5, 10}},
        {RotateMode::FastBeyond360, 0, 720, {180, 0, 180, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.mode) << " " << c.startZ << "->" << c.targetZ);
        Time::resetAll();
        Scene scene;
        Node& n = scene.createNode("n");
        n.transform().setEulerAngles({0, 0, c.startZ});
        tween::rotate(n, {0, 0, c.targetZ}, 1.0f, linear, c.mode);
        for (float want : c.expected) {
            scene.step(0.25f);
            const float z = n.transform().eulerAngles().z;
            // 0 and 360 are the same angle.
            EXPECT_NEAR(std::remainder(z - want, 360.0f), 0.0f, 1e-2f) << "z=" << z << " want " << want;
        }
    }
}

TEST_F(TweenTest, ShortestRotationFrom350To10PassesThroughZero) {
    Scene scene;
    Node& n = scene.createNode("n");
    n.transform().setEulerAngles({0, 0, 350});
    Tween t = tween::rotate(n, {0, 0, 10}, 1.0f, {}, RotateMode::Shortest);
    bool crossedZero = false;
    while (t.isActive()) {
        scene.step(1.0f / 30.0f);
        const float z = n.transform().eulerAngles().z;
        // The long way round would pass through 180; any angle outside the 20-degree band around
        // zero reveals it.
        EXPECT_TRUE(z >= 349.99f || z <= 10.01f) << z;
        crossedZero = crossedZero || z < 5.0f;
    }
    EXPECT_TRUE(crossedZero);
    EXPECT_NEAR(n.transform().eulerAngles().z, 10.0f, 1e-3f);
}

TEST_F(TweenTest, SpinFromZeroRestartsEachTime) {
    // Every press snaps the button to 0 and turns it half a turn, beside any spin still running.
    Scene scene;
    Node& button = scene.createNode("button");
    // from() fixes the start at 0, so the turn is 180 degrees whatever angle the button has. That
    // is the tie which Shortest settles forwards.
    auto spin = [&] {
        return tween::rotate(button, {0, 0, 180}, 1.0f, linear, RotateMode::Shortest).from(glm::vec3(0.0f));
    };
    Tween first = spin();
    scene.step(0.5f);
    EXPECT_NEAR(button.transform().eulerAngles().z, 90.0f, 1e-3f);
    Tween second = spin();
    EXPECT_NEAR(button.transform().eulerAngles().z, 0.0f, 1e-3f);
    EXPECT_TRUE(first.isActive());
    scene.step(0.5f); // the first ends at 180; the second, newer, writes after it
    EXPECT_FALSE(first.isActive());
    EXPECT_NEAR(button.transform().eulerAngles().z, 90.0f, 1e-3f);
    scene.step(0.5f);
    EXPECT_NEAR(button.transform().eulerAngles().z, 180.0f, 1e-3f);
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCompleting) {
    Scene scene;
    Node& n = scene.createNode("n");
    bool completed = false;
    Tween t = tween::move(n, {8, 0, 0}, 1.0f, linear).onComplete([&] { completed = true; });
    scene.step(0.25f);
    t.kill();
    EXPECT_FALSE(t.isActive());
    scene.step(1.0f);
    // A quarter of 8 is 2, and the second that passed after kill() must not have changed it.
    EXPECT_NEAR(n.transform().position().x, 2.0f, 1e-5f);
    EXPECT_FALSE(completed);
    // An inert handle does nothing.
    t.from(glm::vec3(100.0f)).setEase(linear).kill();
    EXPECT_NEAR(n.transform().position().x, 2.0f, 1e-5f);
    // A handle that never had a tween accepts the same chained calls as one whose tween has ended.
    Tween empty;
    EXPECT_FALSE(empty.from(1.0f).isActive());
}

TEST_F(TweenTest, HandlesOutliveTheirScene) {
    // Declared outside the block so that it is still there after the scene and its TweenSystem are
    // destroyed; using it must then do nothing.
    Tween t;
    {
        Scene scene;
        Node& n = scene.createNode("n");
        t = tween::move(n, {1, 0, 0}, 10.0f);
        EXPECT_TRUE(t.isActive());
    }
    EXPECT_FALSE(t.isActive());
    t.from(glm::vec3(0.0f)).kill();
}

TEST_F(TweenTest, AnInactiveNodeKeepsItsTweensRunning) {
    // A collapsing menu hides its items at once and lets their tweens finish unseen.
    Scene scene;
    Node& item = scene.createNode("item");
    auto& img = item.addComponent<FadeProbe>();
    Tween move = tween::move(item, {0, 0, 0}, 0.5f).from(glm::vec3(2, 0, 0));
    Tween fade = tween::fade(img, 0.0f, 0.5f);
    item.setActive(false);
    // Both tweens last exactly this one step, so their end values have to be written although the
    // node is inactive.
    scene.step(0.5f);
    EXPECT_FALSE(move.isActive());
    EXPECT_FALSE(fade.isActive());
    EXPECT_EQ(item.transform().position(), glm::vec3(0.0f));
    EXPECT_EQ(img.alpha(), 0.0f);
}

TEST_F(TweenTest, OnCompleteMayStartKillAndDestroy) {
    Scene scene;
    Node& n = scene.createNode("n");
    Node& other = scene.createNode("other");
    Tween chained;
    Tween victim = tween::move(other, {9, 0, 0}, 5.0f);
    // The callback runs while the tween system is working through its tweens, and changes them in
    // four ways at once: ending one, starting a chain, adding fifty and marking a target for
    // removal.
    tween::scale(n, glm::vec3(2.0f), 0.1f).onComplete([&] {
        victim.kill();
        chained = tween::move(n, {1, 0, 0}, 0.5f, Ease(Ease::Kind::Linear));
        for (int i = 0; i < 50; ++i) tween::scale(other, glm::vec3(0.5f), 1.0f); // the list grows meanwhile
        scene.destroy(other);
    });
    scene.step(0.1f);
    EXPECT_FALSE(victim.isActive());
    EXPECT_TRUE(chained.isActive());
    EXPECT_EQ(n.transform().position().x, 0.0f); // starts next frame
    scene.step(0.25f);
    EXPECT_NEAR(n.transform().position().x, 0.5f, 1e-5f);
    scene.step(0.25f);
    // The fifty scale tweens last 1 s and just 0.5 s has passed since, so a count of zero means
    // they were dropped with their target, not finished.
    EXPECT_EQ(scene.system<TweenSystem>().activeCount(), 0u);
}

TEST_F(TweenTest, FadeNeedsAFadeableTargetAndKeepsAlphaInRange) {
    Scene scene;
    Node& n = scene.createNode("n");
    auto& plain = n.addComponent<Plain>();
    // The refusal is a logged message and an inactive handle, so callers can still chain calls on
    // the result.
    Tween none = tween::fade(plain, 0.0f, 1.0f);
    EXPECT_FALSE(none.isActive());
    EXPECT_TRUE(Log::contains("has no alpha"));

    auto& probe = n.addComponent<FadeProbe>();
    // Starts below 0 and uses an ease that overshoots 1, to press against both ends of the range.
    // The probe does not clamp, so the limits have to be applied before setAlpha().
    tween::fade(probe, 1.0f, 1.0f, Ease(Ease::Kind::OutElastic)).from(-0.5f);
    EXPECT_EQ(probe.alpha(), 0.0f);
    // 25 steps of 0.05 s make 1.25 s, enough to finish the one-second fade.
    for (int i = 0; i < 25; ++i) {
        scene.step(0.05f);
        EXPECT_GE(probe.alpha(), 0.0f);
        EXPECT_LE(probe.alpha(), 1.0f);
    }
    EXPECT_EQ(probe.alpha(), 1.0f);
}
