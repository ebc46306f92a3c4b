/*
 * Tests the scene core: component callbacks and their order, Ref handles, transforms, routines
 * driven by game time, seeded random numbers, the log ring and the portable float conversions. In
 * the lifecycle tests Probe components append tag:event lines to a shared journal, and comparing
 * whole lists checks both the order and the absence of extra calls. Time is moved by scene.step
 * with fixed steps. The game clock, random generator and log ring are global, so tests that rely
 * on them reset or seed them first.
 */
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>

#include <string>
#include <vector>

using namespace eng;

namespace {

// Points to the running fixture's log and owns nothing. It is null outside the Fixture tests,
// where Probe is used as well and its notes are dropped.
std::vector<std::string>* journal = nullptr;

struct Probe : Component {
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void note(const char* what) {
        if (journal) journal->push_back(tag + ":" + what);
    }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onFirstFrame() override { note("first"); }
    void onFrame() override { note("frame"); }
    void onDestroy() override { note("destroy"); }
};

// The Scene in each test is a local variable, destroyed before TearDown, so Probe's last notes
// still find log alive.
struct Fixture : ::testing::Test {
    std::vector<std::string> log;
    void SetUp() override {
        Time::resetAll();
        journal = &log;
    }
    void TearDown() override { journal = nullptr; }
};

using Lifecycle = Fixture;

// addComponent on an active node returns with create and enable already run. The first step then
// brings both first and frame, the second frame alone.
TEST_F(Lifecycle, ActiveNodeRunsCreateInsideTheCreatingCall) {
    Scene scene;
    Node& n = scene.createNode("a");
    n.addComponent<Probe>();
    EXPECT_EQ(log, (std::vector<std::string>{"p:create", "p:enable"}));
    scene.step(0.016f);
    scene.step(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"p:create", "p:enable", "p:first", "p:frame", "p:frame"}));
}

TEST_F(Lifecycle, InactiveNodeDefersCreateToFirstActivation) {
    Scene scene;
    Node& n = scene.createInactiveNode("a");
    n.addComponent<Probe>();
    scene.step(0.016f);
    EXPECT_TRUE(log.empty());
    n.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"p:create", "p:enable"}));
    n.setActive(false);
    n.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"p:create", "p:enable", "p:disable", "p:enable"}));
}

// The node on is active by itself but sits under an inactive root, so adding its Probe runs
// nothing yet. The node off is inactive in its own right and gets no callback when root wakes.
TEST_F(Lifecycle, ActivatingAParentWakesInactiveDescendantsOnlyWhereTheyAreActive) {
    Scene scene;
    Node& root = scene.createInactiveNode("root");
    Node& on = scene.createNode("on", &root);
    Node& off = scene.createInactiveNode("off", &root);
    on.addComponent<Probe>("on");
    off.addComponent<Probe>("off");
    root.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"on:create", "on:enable"}));
}

TEST_F(Lifecycle, DestroyDuringFrameRemovesAtEndOfFrame) {
    Scene scene;
    Node& victim = scene.createNode("victim");
    victim.addComponent<Probe>("v");
    Ref<Node> ref(victim);
    struct Killer : Component {
        Ref<Node> target;
        bool seenDuringFrame = false;
        void onFrame() override {
            // Killer goes on getting frames after its victim is removed, and the ref is no longer
            // valid by then.
            if (target) {
                scene().destroy(*target);
                seenDuringFrame = static_cast<bool>(target); // still there until the frame ends
            }
        }
    };
    Node& k = scene.createNode("killer");
    auto& killer = k.addComponent<Killer>();
    killer.target = ref;
    scene.step(0.016f); // first frames
    scene.step(0.016f); // killer's onFrame destroys
    EXPECT_TRUE(killer.seenDuringFrame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(log.back(), "v:destroy");
    EXPECT_EQ(std::count(log.begin(), log.end(), "v:disable"), 1);
}

TEST_F(Lifecycle, NodeMarkedForDestroyIsNeverUpdatedAgain) {
    Scene scene;
    Node& n = scene.createNode("n");
    n.addComponent<Probe>();
    scene.step(0.016f);
    log.clear();
    scene.destroy(n);
    scene.step(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"p:disable", "p:destroy"}));
}

// Game time reaches 0.4 s, stands still through 50 frozen steps that would have added a full
// second, and then passes the 0.5 s mark at 0.52 s.
TEST_F(Lifecycle, DelayedDestroyWaitsInGameTime) {
    Scene scene;
    Ref<Node> n(scene.createNode("n"));
    scene.destroy(*n, 0.5f);
    for (int i = 0; i < 20; ++i) scene.step(0.02f); // 0.4 s
    EXPECT_TRUE(n);
    Time::setScale(0.0f);
    for (int i = 0; i < 50; ++i) scene.step(0.02f);
    EXPECT_TRUE(n) << "a frozen clock must not run delayed destroys";
    Time::setScale(1.0f);
    for (int i = 0; i < 6; ++i) scene.step(0.02f);
    EXPECT_FALSE(n);
}

TEST_F(Lifecycle, DestroyNowRunsCallbacksInsideTheCall) {
    Scene scene;
    Node& n = scene.createNode("n");
    // The Probe sits on a child, so this also shows that destroying a node takes its subtree
    // along.
    scene.createNode("child", &n).addComponent<Probe>("c");
    Ref<Node> ref(n);
    log.clear();
    scene.destroyNow(n);
    EXPECT_FALSE(ref);
    EXPECT_EQ(log, (std::vector<std::string>{"c:disable", "c:destroy"}));
}

TEST_F(Lifecycle, ComponentCreatedDuringFrameStartsNextFrame) {
    Scene scene;
    struct Spawner : Component {
        bool done = false;
        void onFrame() override {
            if (done) return;
            done = true;
            scene().createNode("late").addComponent<Probe>("late");
        }
    };
    scene.createNode("s").addComponent<Spawner>();
    scene.step(0.016f); // spawner's first frame, then its onFrame spawns
    EXPECT_EQ(log, (std::vector<std::string>{"late:create", "late:enable"}));
    scene.step(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"late:create", "late:enable", "late:first", "late:frame"}));
}

// The child's Probe was added first and so runs first, although its node is below the parent's.
// The step before log.clear() uses up the first-frame callbacks.
TEST_F(Lifecycle, FramesRunInCreationOrderAcrossTheTree) {
    Scene scene;
    Node& parent = scene.createNode("parent");
    scene.createNode("child", &parent).addComponent<Probe>("first");
    parent.addComponent<Probe>("second");
    scene.step(0.016f);
    log.clear();
    scene.step(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"first:frame", "second:frame"}));
}

// If b gets a's slot, a handle that compared the slot alone would take b for a.
TEST(RefHandles, StaleHandleStaysInvalidAfterSlotReuse) {
    Scene scene;
    Ref<Node> old(scene.createNode("a"));
    scene.destroyNow(*old);
    Node& fresh = scene.createNode("b"); // likely reuses the slot
    EXPECT_FALSE(old);
    EXPECT_TRUE(Ref<Node>(fresh));
}

TEST(RefHandles, ComponentRefFollowsItsNode) {
    Scene scene;
    Node& n = scene.createNode("a");
    Ref<Probe> p(n.addComponent<Probe>());
    Ref<Component> base = p;
    EXPECT_TRUE(base.as<Probe>());
    scene.destroyNow(n);
    EXPECT_FALSE(p);
    EXPECT_FALSE(base);
}

#ifndef NDEBUG
// Debug builds check the Ref contract where it is broken, with a message, instead of running on
// into a null dereference. (Release builds have no check to test.)
TEST(RefHandlesDeathTest, ReachingThroughAStaleOrEmptyRefStopsWithAMessage) {
    // Threadsafe style runs the test program again for the dying statement instead of just
    // forking. The death happens in that child process, so the test goes on afterwards.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Scene scene;
    Ref<Node> stale(scene.createNode("a"));
    scene.destroyNow(*stale);
    EXPECT_DEATH((void)stale->name(), "a Ref used after its target was removed");
    const Ref<Node> empty;
    EXPECT_DEATH((void)(*empty).name(), "an empty Ref used");
    Ref<Node> live(scene.createNode("b"));
    EXPECT_EQ(live->name(), "b"); // a live one passes through
}
#endif

// Child (1, 0) is scaled by 2 to (2, 0), turned 90 degrees to (0, 2) and moved by (1, 2) to (1,
// 4). The order matters: moving before turning would give another point.
TEST(TransformTree, WorldValuesThroughTheHierarchy) {
    Scene scene;
    Node& parent = scene.createNode("parent");
    parent.transform().setLocalPosition(glm::vec3(1, 2, 0));
    parent.transform().setLocalScale(glm::vec3(2, 2, 1));
    parent.transform().setLocalEulerAngles(glm::vec3(0, 0, 90));
    Node& child = scene.createNode("child", &parent);
    child.transform().setLocalPosition(glm::vec3(1, 0, 0));
    const glm::vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 4.0f, 1e-5f);
    EXPECT_NEAR(child.transform().eulerAngles().z, 90.0f, 1e-3f);
    EXPECT_NEAR(child.transform().lossyScale().x, 2.0f, 1e-6f);

    // Sets a world position, which has to be turned back into a local one: (3, 2) less the
    // parent's (1, 2) is (2, 0), turned back (0, -2), halved (0, -1).
    child.transform().setPosition(glm::vec2(3.0f, 2.0f));
    EXPECT_NEAR(child.transform().position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(child.transform().position().y, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(child.transform().position().z, 0.0f);
}

TEST(TransformTree, ReparentKeepsWorldPosition) {
    Scene scene;
    Node& a = scene.createNode("a");
    a.transform().setLocalPosition(glm::vec3(5, -1, 0));
    Node& b = scene.createNode("b");
    b.transform().setLocalPosition(glm::vec3(-2, 3, 0));
    b.transform().setLocalScale(glm::vec3(0.5f, 0.5f, 1));
    Node& c = scene.createNode("c", &a);
    c.transform().setLocalPosition(glm::vec3(1, 1, 0));
    // Keeping the world position (6, 0) under b, which is at (-2, 3) with scale 0.5, makes the
    // local position (16, -6) and the local scale 2.
    c.setParent(&b, true);
    EXPECT_NEAR(c.transform().position().x, 6.0f, 1e-5f);
    EXPECT_NEAR(c.transform().position().y, 0.0f, 1e-5f);
    EXPECT_NEAR(c.transform().lossyScale().x, 1.0f, 1e-5f);
    c.setParent(&a, false);
    EXPECT_NEAR(c.transform().position().x, 5.0f + 16.0f, 1e-4f); // local (16, -6) kept as is
}

// b is already a's child, so the call must leave both links as they were; accepting it would make
// a loop in which a walk up the parents never ends.
TEST(TransformTree, RefusesCycles) {
    Scene scene;
    Node& a = scene.createNode("a");
    Node& b = scene.createNode("b", &a);
    a.setParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

TEST(TransformTree, SiblingOrder) {
    Scene scene;
    Node& p = scene.createNode("p");
    Node& x = scene.createNode("x", &p);
    Node& y = scene.createNode("y", &p);
    Node& z = scene.createNode("z", &p);
    EXPECT_EQ(z.siblingIndex(), 2);
    x.setAsLastSibling();
    EXPECT_EQ(p.child(0), &y);
    EXPECT_EQ(p.child(2), &x);
    z.setSiblingIndex(0);
    EXPECT_EQ(p.child(0), &z);
}

struct RoutineOwner : Component {
    std::vector<std::string> steps;
    // Runs up to its first wait before startRoutine returns, so the first entry is there without
    // any step.
    Routine twoWaits() {
        steps.push_back("start");
        co_await wait(0.3f);
        steps.push_back("after 0.3");
        co_await wait(0.2f);
        steps.push_back("after 0.5");
    }
};

TEST(Routines, RunInGameTimeAndFreezeAtScaleZero) {
    Time::resetAll();
    Scene scene;
    auto& owner = scene.createNode("o").addComponent<RoutineOwner>();
    owner.startRoutine(owner.twoWaits());
    EXPECT_EQ(owner.steps, (std::vector<std::string>{"start"}));
    for (int i = 0; i < 14; ++i) scene.step(0.02f); // 0.28 s
    EXPECT_EQ(owner.steps.size(), 1u);
    Time::setScale(0.0f);
    for (int i = 0; i < 100; ++i) scene.step(0.02f);
    EXPECT_EQ(owner.steps.size(), 1u);
    Time::setScale(1.0f);
    scene.step(0.02f);
    scene.step(0.02f); // 0.32 s
    EXPECT_EQ(owner.steps.size(), 2u);
    // 25 unfrozen steps, 0.50 s in all, must still leave the second wait open, since it began in
    // the step that ended the first. Three more steps reach 0.56 s, which gives room for waking on
    // whole steps.
    for (int i = 0; i < 9; ++i) scene.step(0.02f);
    EXPECT_EQ(owner.steps.size(), 2u);
    for (int i = 0; i < 3; ++i) scene.step(0.02f);
    EXPECT_EQ(owner.steps.size(), 3u);
}

TEST(Routines, EndWithTheirOwner) {
    Time::resetAll();
    Scene scene;
    Node& n = scene.createNode("o");
    auto& owner = n.addComponent<RoutineOwner>();
    owner.startRoutine(owner.twoWaits());
    bool called = false;
    // The 60 steps below cover 1.2 s, well past the 0.1 s delay, so a call that outlived its owner
    // would show.
    owner.invoke([&called] { called = true; }, 0.1f);
    scene.destroy(n);
    for (int i = 0; i < 60; ++i) scene.step(0.02f);
    EXPECT_FALSE(called);
}

TEST(Routines, DelayedCallRunsOnceAfterItsDelay) {
    Time::resetAll();
    Scene scene;
    auto& owner = scene.createNode("o").addComponent<RoutineOwner>();
    int calls = 0;
    owner.invoke([&calls] { ++calls; }, 0.1f);
    for (int i = 0; i < 4; ++i) scene.step(0.02f);
    EXPECT_EQ(calls, 0);
    for (int i = 0; i < 30; ++i) scene.step(0.02f);
    EXPECT_EQ(calls, 1);
}

TEST(Routines, RoutineThatDestroysItsOwnerEndsCleanly) {
    Time::resetAll();
    Scene scene;
    struct SelfDestruct : Component {
        Routine go() {
            co_await wait(0.01f);
            // Destroys the component while its own coroutine is running, so nothing after it may
            // touch a member. The test looks at the Ref alone, as n and c are dangling by then.
            scene().destroyNow(node());
        }
    };
    Node& n = scene.createNode("o");
    auto& c = n.addComponent<SelfDestruct>();
    Ref<Node> ref(n);
    c.startRoutine(c.go());
    scene.step(0.02f);
    scene.step(0.02f);
    EXPECT_FALSE(ref);
}

TEST(RandomRange, StaysInRangeAndRepeatsWithSeed) {
    Random::seed(7);
    std::vector<int> first;
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i) {
        // The upper bound is excluded, so the results are 1, 2 and 3. Of 3000 draws about 1000
        // should fall on each, and the limit of 800 leaves wide room for chance.
        const int k = Random::range(1, 4);
        ASSERT_GE(k, 1);
        ASSERT_LT(k, 4);
        ++seen[k - 1];
        if (i < 10) first.push_back(k);
    }
    for (int s : seen) EXPECT_GT(s, 800);
    Random::seed(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::range(1, 4), first[static_cast<std::size_t>(i)]);
    // An empty range gives back its lower bound.
    EXPECT_EQ(Random::range(5, 5), 5);
}

TEST(DebugLog, EscapesOutsideTextAndKeepsARing) {
    Log::clearRing();
    log("plain line");
    // The line break, escape byte and tab must come out as visible text; raw, they could split a
    // log line or steer a terminal.
    log("msg: " + Log::escape("evil\n\x1b[2Jtext\t"));
    EXPECT_TRUE(Log::contains("plain line"));
    EXPECT_EQ(Log::ring().back(), "msg: evil\\n\\x1b[2Jtext\\t");
    for (std::size_t i = 0; i < Log::ringCapacity + 10; ++i) log("x");
    EXPECT_EQ(Log::ring().size(), Log::ringCapacity);
    EXPECT_FALSE(Log::contains("plain line"));
}

} // namespace

// The browser build reads and writes floats through the portable fallbacks; they must agree
// with the standard functions on everything the game's files hold.
TEST(Numbers, PortableFallbacksAgreeWithTheStandardFunctions) {
    // Some texts make from_chars stop early: 1e gives 1 and stops at the e, 3,4 stops at the comma
    // and 0x1A gives 0. Others it refuses, such as a leading plus or space, and 1e39, which is too
    // large for a float.
    const char* texts[] = {"0",    "-0",    "1080", "0.5",   "-12.25", ".5",   "5.",     "1e3",  "2.5E-3",
                           "1e",   "1e+",   "3,4",  "7 8",   "0.1",    "1e39", "-1e39",  "+1",   " 1",
                           "-",    ".",     "",     "0x1A",  "abc",    "16.666666", "123456789012"};
    for (const char* t : texts) {
        const char* last = t + std::strlen(t);
        float want = -7.0f, got = -7.0f;
        const auto [end, ec] = std::from_chars(t, last, want);
        const char* mine = detail::portableParseFloat(t, last, got);
        if (ec != std::errc()) {
            EXPECT_EQ(mine, nullptr) << t;
            continue;
        }
        ASSERT_NE(mine, nullptr) << t;
        EXPECT_EQ(mine - t, end - t) << t;
        EXPECT_EQ(got, want) << t;
    }
    for (float v : {0.0f, 1.0f, 0.5f, 1080.0f, 1920.0f, 0.1f, 1.0f / 3.0f, 0.5625f, -2.75f, 1e30f, 1e-7f, 3.4e38f}) {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        const std::string text = detail::portableShortestText(v);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
        // to_chars gives the shortest text that reads back as the same float. Just the length is
        // compared, so another spelling of equal length passes.
        EXPECT_EQ(text.size(), static_cast<std::size_t>(r.ptr - buf)) << text << " vs " << std::string(buf, r.ptr);
    }
}
