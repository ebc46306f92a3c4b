#pragma once
// The push-messaging and analytics service as the game sees it. This build carries a
// test service whose behaviour comes from the "testMessaging" object of deploy.json:
//   {"dependencyStatus": 0, "checkMilliseconds": 0, "token": "test-token-1234",
//    "messages": [{"afterSeconds": 2, "title": "...", "body": "...", "from": "...",
//                  "link": "...", "data": {"k": "v"}}]}
// "data" may also be an array of [key, value] pairs, which keeps the order as written
// (an object's keys come back sorted once the settings are read).
//
// Threads: the dependency check completes on a worker thread and runs its continuation
// there; every other call may come from any thread (the service locks its own state).
// Events are delivered on the main thread, from the frame loop.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace eng {
class Scene;
}

namespace eng::sdk {

enum class DependencyStatus : int {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdateRequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};
// "UnavailableMissing"; values outside the list read "Unknown(42)".
std::string statusName(DependencyStatus status);

struct Notification {
    std::string title;
    std::string body;
};

struct Message {
    std::optional<Notification> notification;
    std::string from;
    std::optional<std::string> link;
    std::vector<std::pair<std::string, std::string>> data; // in the order it was sent
};

struct TokenReceivedEvent {
    std::string token;
};
struct MessageReceivedEvent {
    Message message;
};

// The running dependency check. Its worker thread is joined when the task goes, so a
// continuation never outlives the object that owns the task.
class DependencyTask {
public:
    using Continuation = std::function<void(DependencyStatus)>;
    DependencyTask(DependencyStatus result, int checkMilliseconds);
    ~DependencyTask();
    DependencyTask(const DependencyTask&) = delete;
    DependencyTask& operator=(const DependencyTask&) = delete;

    // Runs fn once, on the worker thread, when the check has completed. One per task.
    void continueWith(Continuation fn);
    // Blocks until the check has completed and an attached continuation has returned.
    void wait();
    bool completed() const;
    DependencyStatus status() const; // meaningful once completed()

private:
    void work(DependencyStatus result, int checkMilliseconds);

    mutable std::mutex m_;
    std::condition_variable cv_;
    bool done_ = false;
    bool continuationDone_ = false;
    bool abandoned_ = false;
    DependencyStatus status_ = DependencyStatus::Available;
    std::optional<Continuation> continuation_;
    std::thread worker_; // last: started once the state above exists
};

class MessagingService {
public:
    using TokenHandler = std::function<void(const TokenReceivedEvent&)>;
    using MessageHandler = std::function<void(const MessageReceivedEvent&)>;

    static MessagingService& service();

    // Reads the test settings (main thread) and starts checking the device.
    std::unique_ptr<DependencyTask> checkAndFixDependenciesAsync();

    void setAnalyticsCollectionEnabled(bool on);
    bool analyticsCollectionEnabled() const;
    void setTokenRegistrationOnInitEnabled(bool on);
    bool tokenRegistrationOnInitEnabled() const;

    // Messaging starts with the first subscription. Ids are never reused.
    int subscribeTokenReceived(TokenHandler fn);
    void unsubscribeTokenReceived(int id);
    int subscribeMessageReceived(MessageHandler fn);
    void unsubscribeMessageReceived(int id);
    std::size_t tokenSubscriberCount() const;
    std::size_t messageSubscriberCount() const;
    std::size_t unsubscribeCount() const; // calls that removed a subscriber

    // A debug line from any thread, written to the log in order at the next pump.
    void logFromAnyThread(std::string line);

    // The scene whose frame loop delivers events.
    void attach(Scene& scene);
    // Advances by real seconds; writes relayed lines, then delivers what is due (main thread).
    void pump(float unscaledSeconds);
    // A message that arrives `afterSeconds` after messaging has started (tests, settings).
    void queueMessage(Message message, double afterSeconds);

    // Forgets all state and subscribers (tests, and a fresh scene).
    void reset();

private:
    struct TokenSub {
        int id;
        TokenHandler fn;
        bool gotToken = false;
    };
    struct MessageSub {
        int id;
        MessageHandler fn;
    };
    struct Pending {
        double after;
        Message message;
    };
    void startLocked();

    mutable std::mutex m_;
    bool analytics_ = false;
    bool tokenOnInit_ = false;
    bool started_ = false;
    double clock_ = 0.0;
    double startedAt_ = 0.0;
    std::string token_;
    std::vector<TokenSub> tokenSubs_;
    std::vector<MessageSub> messageSubs_;
    std::vector<Pending> pending_;
    std::vector<std::string> relayed_;
    std::size_t unsubscribes_ = 0;
    int nextId_ = 0;
};

} // namespace eng::sdk
