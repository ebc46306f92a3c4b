/*
 * Drives a Cloud_Analytics component through its dependency check, its subscriptions and its
 * destruction, using a messaging service that takes its behaviour from the "testMessaging"
 * settings. The settings go in first, then the scene is built, and its frames carry the token and
 * messages to the component. Results are read from the service's counters and from the log ring.
 * The service, the settings and the log are shared by the whole process, so the fixture resets
 * them around the tests.
 */
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Config.hpp"
#include "engine/sdk/Messaging.hpp"
#include "services/Cloud_Analytics.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using eng::Log;
using eng::sdk::Message;
using eng::sdk::MessagingService;

// A scene with one Cloud_Analytics, its dependency check already answered.
struct Push : ::testing::Test {
    MessagingService& sdk = MessagingService::service();
    std::unique_ptr<eng::Scene> scene;
    Cloud_Analytics* cloud = nullptr;

    void SetUp() override {
        sdk.reset();
        eng::Time::resetAll();
        Log::clearRing();
    }
    // The scene goes first, so the component can unsubscribe while its subscriptions still exist;
    // only then is the service wiped.
    void TearDown() override {
        scene.reset();
        sdk.reset();
        eng::Config::set(nlohmann::json::object());
    }
    // The wait between the two frames holds until the worker has answered, and the second frame
    // lets the component act on the answer. Without the wait the outcome would depend on thread
    // timing.
    void start(nlohmann::json settings) {
        eng::Config::set({{"testMessaging", std::move(settings)}});
        scene = std::make_unique<eng::Scene>();
        cloud = &scene->createNode("Cloud").addComponent<Cloud_Analytics>();
        scene->step(1.0f / 60.0f); // first frame starts the check
        cloud->waitForDependencyCheck();
        scene->step(1.0f / 60.0f);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) scene->step(1.0f / 60.0f);
    }
    // The log from "Received a new message" on.
    static std::vector<std::string> messageLines() {
        // Lines before the first message, such as the token's, are dropped. Everything after it is
        // kept, so an unexpected extra line makes a comparison fail. With no message the list is
        // empty.
        std::vector<std::string> out;
        bool in = false;
        for (const auto& l : Log::ring()) {
            in = in || l == "Received a new message";
            if (in) out.push_back(l);
        }
        return out;
    }
};

TEST_F(Push, UnavailableDependenciesLeaveMessagingOff) {
    start({{"dependencyStatus", 3}, {"token", "t"}, {"messages", {{{"afterSeconds", 0.0}, {"from", "x"}}}}});
    // This foreign subscription must outlive the component, which shows that cleaning up does not
    // touch what others registered.
    const int other = sdk.subscribeMessageReceived([](const eng::sdk::MessageReceivedEvent&) {}); // someone else's
    steps(30);
    std::size_t errors = 0;
    for (const auto& l : Log::ring())
        if (l.find("UnavailableMissing") != std::string::npos) ++errors;
    // Thirty frames pass and the error still appears once, so it is not logged anew each frame.
    EXPECT_EQ(errors, 1u);
    EXPECT_FALSE(cloud->isInit_cloud);
    EXPECT_FALSE(sdk.analyticsCollectionEnabled());
    EXPECT_EQ(sdk.tokenSubscriberCount(), 0u);
    EXPECT_FALSE(Log::contains("Received"));
    scene->destroyNow(cloud->node());
    // The component had not subscribed, so its destruction must not unsubscribe either.
    EXPECT_EQ(sdk.unsubscribeCount(), 0u);
    EXPECT_EQ(sdk.messageSubscriberCount(), 1u);
    sdk.unsubscribeMessageReceived(other);
}

TEST_F(Push, InitialisedComponentLogsTheTokenAndUnsubscribesWhenDestroyed) {
    start({{"token", "tok\n42"}});
    EXPECT_TRUE(cloud->isInit_cloud);
    EXPECT_TRUE(sdk.analyticsCollectionEnabled());
    EXPECT_TRUE(sdk.tokenRegistrationOnInitEnabled());
    EXPECT_EQ(sdk.tokenSubscriberCount(), 1u);
    EXPECT_EQ(sdk.messageSubscriberCount(), 1u);
    steps(1);
    // The token comes from outside, so its line break is logged as a backslash and an n and cannot
    // start a log line of its own.
    EXPECT_EQ(Log::count("Received Registration Token: tok\\n42"), 1u);
    scene->destroyNow(cloud->node());
    EXPECT_EQ(sdk.tokenSubscriberCount(), 0u);
    EXPECT_EQ(sdk.messageSubscriberCount(), 0u);
    // One for the token and one for messages.
    EXPECT_EQ(sdk.unsubscribeCount(), 2u);
    sdk.queueMessage(Message{}, 0.0);
    sdk.pump(0.1f); // nobody left to call
    EXPECT_FALSE(Log::contains("Received a new message"));
}

TEST_F(Push, MessagesLogTheirPartsInOrder) {
    struct Case {
        const char* name;
        Message message;
        std::vector<std::string> lines;
    };
    // Absent parts give no line, and neither does an empty sender or an empty data map, but a
    // notification's empty body still prints "body: ". Data keeps its arrival order: b comes
    // before a.
    const std::vector<Case> cases = {
        {"everything",
         {eng::sdk::Notification{"Hello", "Come back"}, "sender-1", "https://example.org/x", {{"b", "2"}, {"a", "1"}}},
         {"Received a new message", "title: Hello", "body: Come back", "from: sender-1", "link: https://example.org/x", "data:",
          "  b: 2", "  a: 1"}},
        {"data only", {std::nullopt, "", std::nullopt, {{"level", "7"}}}, {"Received a new message", "data:", "  level: 7"}},
        {"empty data", {eng::sdk::Notification{"T", ""}, "s", std::nullopt, {}},
         {"Received a new message", "title: T", "body: ", "from: s"}},
        {"outside text escaped", {eng::sdk::Notification{"a\nb", "\x1b[2J"}, "", std::nullopt, {{"k\t", "v\r"}}},
         {"Received a new message", "title: a\\nb", "body: \\x1b[2J", "data:", "  k\\t: v\\r"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start({{"token", ""}});
        // messageLines starts at the first message in the ring, so lines left from the case before
        // would spoil the comparison.
        Log::clearRing();
        sdk.queueMessage(c.message, 0.0);
        steps(1);
        EXPECT_EQ(messageLines(), c.lines);
        scene.reset();
        sdk.reset();
    }
}

TEST_F(Push, SettingsMessageReachesTheLogAfterItsDelay) {
    start({{"token", ""}, {"messages", {{{"afterSeconds", 0.5}, {"title", "Hi"}, {"body", "there"}}}}});
    steps(10);
    EXPECT_FALSE(Log::contains("Received a new message"));
    // Ten frames are 0.17 s, short of the half second; thirty more make 0.67 s.
    steps(30);
    EXPECT_EQ(messageLines(), (std::vector<std::string>{"Received a new message", "title: Hi", "body: there"}));
}

TEST_F(Push, SecondComponentRemovesItsOwnNode) {
    start({{"token", ""}});
    eng::Node& extra = scene->createNode("Cloud 2");
    // The node is destroyed inside this call, so `extra` must not be used after it.
    extra.addComponent<Cloud_Analytics>();
    EXPECT_EQ(scene->findNode("Cloud 2"), nullptr);
    EXPECT_EQ(Cloud_Analytics::current.get(), cloud);
    steps(2);
    EXPECT_EQ(sdk.messageSubscriberCount(), 1u);
}

TEST_F(Push, DestroyedBeforeTheCheckAnswersStillJoinsAndCleansUp) {
    // A slow check: the component goes while the worker is still busy.
    eng::Config::set({{"testMessaging", {{"checkMilliseconds", 50}, {"token", ""}}}});
    // Set up by hand because start() would wait for the answer, and here the component has to go
    // before it comes.
    scene = std::make_unique<eng::Scene>();
    cloud = &scene->createNode("Cloud").addComponent<Cloud_Analytics>();
    scene->step(1.0f / 60.0f);
    scene->destroyNow(cloud->node());
    EXPECT_EQ(sdk.messageSubscriberCount(), 0u);
    EXPECT_EQ(sdk.tokenSubscriberCount(), 0u);
}

} // namespace
