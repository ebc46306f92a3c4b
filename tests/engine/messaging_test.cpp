/*
 * Checks a messaging service that does its dependency check on a worker thread but delivers tokens
 * and messages only when it is pumped. Settings come from the testMessaging section of Config.
 * Starting the check gives a task that runs its continuation on the worker, and pump then calls
 * the subscribers on the calling thread. Delivery also needs registration on start to be switched
 * on. The service is shared by the whole process, so the fixture resets it around each test.
 */
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/Config.hpp"
#include "engine/sdk/Messaging.hpp"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace eng;
using namespace eng::sdk;

namespace {

// The handlers capture the fixture, so the service is reset in TearDown before the fixture is
// destroyed. The settings are global as well and are put back to an empty object.
struct Messaging : ::testing::Test {
    MessagingService& sdk = MessagingService::service();
    std::vector<std::string> heard;
    void SetUp() override {
        sdk.reset();
        Log::clearRing();
    }
    void TearDown() override {
        sdk.reset();
        Config::set(nlohmann::json::object());
    }
    void configure(const char* json) { Config::set(nlohmann::json::parse(json)); }
    // Turns each event into one string, so a single comparison checks content, order and count.
    void listen() {
        sdk.subscribeTokenReceived([this](const TokenReceivedEvent& t) { heard.push_back("token " + t.token); });
        sdk.subscribeMessageReceived([this](const MessageReceivedEvent& e) {
            std::string s = "message from=" + e.message.from;
            for (const auto& [k, v] : e.message.data) s += " " + k + "=" + v;
            heard.push_back(s);
        });
    }
};

TEST(MessagingStatus, NamesIncludingValuesOutsideTheList) {
    // A status outside the list keeps its number in the name, so an unexpected value can still be
    // read from a log.
    const std::pair<int, const char*> cases[] = {
        {0, "Available"}, {3, "UnavailableMissing"}, {5, "UnavailableUpdateRequired"}, {7, "UnavailableOther"}, {42, "Unknown(42)"}, {-1, "Unknown(-1)"}};
    for (const auto& [value, name] : cases) EXPECT_EQ(statusName(static_cast<DependencyStatus>(value)), name) << value;
}

TEST_F(Messaging, ContinuationRunsOnAWorkerThreadWithTheConfiguredStatus) {
    for (const int status : {0, 3}) {
        Config::set({{"testMessaging", {{"dependencyStatus", status}, {"checkMilliseconds", 5}}}});
        auto task = sdk.checkAndFixDependenciesAsync();
        std::thread::id ranOn;
        // Neither case uses -99, so a continuation that never ran cannot pass for a real status.
        int seen = -99;
        task->continueWith([&](DependencyStatus s) {
            ranOn = std::this_thread::get_id();
            seen = static_cast<int>(s);
        });
        task->wait(); // ranOn and seen are the worker's until here
        EXPECT_TRUE(task->completed());
        EXPECT_EQ(seen, status);
        EXPECT_EQ(static_cast<int>(task->status()), status);
        EXPECT_NE(ranOn, std::this_thread::get_id());
        EXPECT_NE(ranOn, std::thread::id{});
    }
}

TEST_F(Messaging, ContinuationAttachedAfterTheCheckStillRunsOnTheWorker) {
    auto task = sdk.checkAndFixDependenciesAsync();
    while (!task->completed()) std::this_thread::yield();
    // The check is already complete here, so a simple implementation could run the continuation at
    // once on this thread. It must still go to the worker, and wait must cover it.
    std::thread::id ranOn;
    task->continueWith([&](DependencyStatus) { ranOn = std::this_thread::get_id(); });
    task->wait();
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_NE(ranOn, std::thread::id{});
}

TEST_F(Messaging, TaskDroppedWithoutContinuationJoinsItsWorker) {
    // A long check abandoned at once: the destructor must neither hang nor leave the thread running.
    configure(R"({"testMessaging": {"checkMilliseconds": 10000}})");
    // The check is set to take 10 s and the limit is 5 s, so the test passes only if dropping the
    // task cuts the check short.
    const auto before = std::chrono::steady_clock::now();
    { auto task = sdk.checkAndFixDependenciesAsync(); }
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
}

// The token waits while registration is off, and two pumps after switching it on deliver it once.
// A subscriber who comes later still gets it, without the first one hearing it again.
TEST_F(Messaging, TokenGoesToEachSubscriberOnceAndOnlyWithRegistrationOnStart) {
    configure(R"({"testMessaging": {"token": "tok-1"}})");
    auto task = sdk.checkAndFixDependenciesAsync();
    listen();
    sdk.pump(0.1f);
    EXPECT_TRUE(heard.empty()) << "registration on start is off";
    sdk.setTokenRegistrationOnInitEnabled(true);
    sdk.pump(0.1f);
    sdk.pump(0.1f);
    EXPECT_EQ(heard, std::vector<std::string>{"token tok-1"});
    sdk.subscribeTokenReceived([this](const TokenReceivedEvent& t) { heard.push_back("late " + t.token); });
    sdk.pump(0.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"token tok-1", "late tok-1"}));
}

TEST_F(Messaging, SettingsMessagesArriveAfterStartAndWaitForAListener) {
    configure(R"({"testMessaging": {"token": "", "messages": [
        {"afterSeconds": 1.0, "from": "b", "data": [["z", "1"], ["a", "2"]]},
        {"afterSeconds": 0.5, "from": "a"},
        "not an object",
        {"afterSeconds": 0.0, "from": "c", "data": {"k": 7, "ok": "yes"}}]}})");
    // The settings are read during this call, so both complaints are in the log as soon as it
    // returns. Message numbers start at 0, which makes the bare string number 2. The entry with a
    // bad value keeps its other data.
    auto task = sdk.checkAndFixDependenciesAsync();
    EXPECT_TRUE(Log::contains("message 2 is not an object"));
    EXPECT_TRUE(Log::contains("data \"k\" is not a string"));
    sdk.pump(2.0f); // nobody subscribed yet: messaging has not started
    EXPECT_TRUE(heard.empty());
    sdk.setTokenRegistrationOnInitEnabled(true);
    listen();
    // The clock starts with messaging, so the 2 s pumped earlier do not count. The pumps bring it
    // to 0.25, 0.75 and 1.25 s, which releases c (due at 0), a (0.5) and b (1.0) by due time and
    // not in the order they are listed.
    sdk.pump(0.25f);
    EXPECT_EQ(heard, std::vector<std::string>{"message from=c ok=yes"}) << "an empty token is never sent";
    sdk.pump(0.5f);
    sdk.pump(0.5f);
    EXPECT_EQ(heard, (std::vector<std::string>{"message from=c ok=yes", "message from=a", "message from=b z=1 a=2"}));
}

TEST_F(Messaging, UnsubscribedHandlersHearNothingEvenMidDelivery) {
    sdk.setTokenRegistrationOnInitEnabled(true);
    int second = 0;
    // Declared before the subscription because the handler reads its own id, which is known only
    // after subscribe returns.
    int firstId = 0;
    firstId = sdk.subscribeMessageReceived([&](const MessageReceivedEvent&) {
        heard.emplace_back("first");
        sdk.unsubscribeMessageReceived(second);
        sdk.unsubscribeMessageReceived(firstId);
    });
    second = sdk.subscribeMessageReceived([&](const MessageReceivedEvent&) { heard.emplace_back("second"); });
    EXPECT_EQ(sdk.messageSubscriberCount(), 2u);
    // Both messages are due in the same pump. The first handler removes the second and itself
    // during the first message, so the second message reaches nobody.
    sdk.queueMessage(Message{}, 0.0);
    sdk.queueMessage(Message{}, 0.0);
    sdk.pump(0.1f);
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    EXPECT_EQ(sdk.messageSubscriberCount(), 0u);
    EXPECT_EQ(sdk.unsubscribeCount(), 2u);
    sdk.unsubscribeMessageReceived(second); // already gone: not counted
    EXPECT_EQ(sdk.unsubscribeCount(), 2u);
}

TEST_F(Messaging, LinesFromOtherThreadsAreWrittenInOrderAtThePump) {
    std::thread t([this] {
        sdk.logFromAnyThread("one");
        sdk.logFromAnyThread("two");
    });
    // After the join both lines are surely queued, so their absence from the log shows that only
    // the pump writes them.
    t.join();
    EXPECT_FALSE(Log::contains("one"));
    sdk.pump(0.0f);
    EXPECT_EQ(Log::recent(2), (std::vector<std::string>{"one", "two"}));
}

TEST_F(Messaging, AttachedSceneDeliversFromItsFrameLoop) {
    sdk.setTokenRegistrationOnInitEnabled(true);
    configure(R"({"testMessaging": {"token": "frame-token"}})");
    auto task = sdk.checkAndFixDependenciesAsync();
    Scene scene;
    // Attaching makes the scene's step drive the delivery, so this test never calls pump itself.
    sdk.attach(scene);
    listen();
    scene.step(1.0f / 60.0f);
    EXPECT_EQ(heard, std::vector<std::string>{"token frame-token"});
}

} // namespace
