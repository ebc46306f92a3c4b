/*
 * Runs a dependency check on a worker thread and feeds queued tokens and messages to subscribers
 * from the frame loop. checkAndFixDependenciesAsync() turns the settings into a token, pending
 * messages and a DependencyTask. The first subscription starts the messaging clock, against which
 * pump() decides what is due. Service state sits behind one mutex that is not recursive, so pump()
 * collects its work under the lock and calls handlers only after releasing it; DependencyTask
 * treats its continuation the same way.
 */
#include "engine/sdk/Messaging.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Config.hpp"

#include <algorithm>
#include <chrono>

namespace eng::sdk {
namespace {

// Hooks the service into the scene's frame loop. Unscaled time keeps deliveries coming while the
// game is slowed or paused.
class MessagingPump : public SceneSystem {
public:
    Phase phase() const override { return Phase::Late; }
    void run(Scene&) override { MessagingService::service().pump(Time::unscaledDelta()); }
};

// A value of the wrong type counts as absent, so a title given as the number 5 is ignored rather
// than making get() throw.
std::optional<std::string> text(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// One entry of "/testMessaging/messages"; nullopt (and a log line) when it cannot be used.
std::optional<std::pair<double, Message>> readMessage(const nlohmann::json& o, std::size_t index) {
    const std::string where = "test messaging: message " + std::to_string(index);
    if (!o.is_object()) {
        log(where + " is not an object; skipped");
        return std::nullopt;
    }
    Message m;
    const auto title = text(o, "title");
    const auto body = text(o, "body");
    // Either text is enough to make a notification, the other becoming empty; with neither, the
    // message carries data only.
    if (title || body) m.notification = Notification{title.value_or(""), body.value_or("")};
    m.from = text(o, "from").value_or("");
    m.link = text(o, "link");
    if (auto d = o.find("data"); d != o.end()) {
        if (d->is_object()) {
            for (const auto& [k, v] : d->items()) {
                if (!v.is_string()) {
                    log(where + ": data \"" + Log::escape(k) + "\" is not a string; skipped");
                    continue;
                }
                m.data.emplace_back(k, v.get<std::string>());
            }
        } else if (d->is_array()) {
            // Unlike an object, this form can hold the same key twice; both entries are kept. A
            // bad pair costs only itself, not the message.
            for (const auto& pair : *d) {
                if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                    log(where + ": a data entry is not a [key, value] pair of texts; skipped");
                    continue;
                }
                m.data.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
            }
        } else {
            log(where + ": data is neither an object nor a list of pairs; ignored");
        }
    }
    double after = 0.0;
    // A missing or non-numeric delay stays 0, and a negative one is raised to 0.
    if (auto a = o.find("afterSeconds"); a != o.end() && a->is_number()) after = std::max(0.0, a->get<double>());
    return std::pair{after, std::move(m)};
}

} // namespace

std::string statusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reachable because the status is cast from a settings number without a range check.
    return "Unknown(" + std::to_string(static_cast<int>(status)) + ")";
}

// ---- DependencyTask --------------------------------------------------------------------

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// A browser page without threads: the check completes at once and its continuation runs
// on the calling (main) thread, which the continuation's thread-safe calls allow.
DependencyTask::DependencyTask(DependencyStatus result, int) : done_(true), status_(result) {}

DependencyTask::~DependencyTask() = default;

// Calls fn before returning. The call is made outside the lock because fn may ask for status() or
// completed(), which lock m_ themselves.
void DependencyTask::continueWith(Continuation fn) {
    {
        std::lock_guard lock(m_);
        if (continuation_ || abandoned_) return;
        continuation_ = std::move(fn);
    }
    (*continuation_)(status_);
    std::lock_guard lock(m_);
    continuationDone_ = true;
}
#else
// The worker captures this, so the task must stay at one address; holding it by unique_ptr lets
// ownership move without moving the object.
DependencyTask::DependencyTask(DependencyStatus result, int checkMilliseconds)
    : worker_([this, result, checkMilliseconds] { work(result, checkMilliseconds); }) {}

// Setting the flag under the lock means the worker cannot miss it between testing its condition
// and going to sleep. A remaining delay is cut short, yet a continuation already attached still
// runs, and the join waits for it. The continuation must therefore not destroy its own task: the
// thread would be joining itself.
DependencyTask::~DependencyTask() {
    {
        std::lock_guard lock(m_);
        abandoned_ = true;
    }
    cv_.notify_all();
    if (worker_.joinable()) worker_.join();
}

// Thread body. It holds m_ throughout except while waiting on cv_ and while the continuation runs.
void DependencyTask::work(DependencyStatus result, int checkMilliseconds) {
    std::unique_lock lock(m_);
    if (checkMilliseconds > 0)
        cv_.wait_for(lock, std::chrono::milliseconds(checkMilliseconds), [this] { return abandoned_; });
    status_ = result;
    done_ = true;
    cv_.notify_all();
    // The continuation may be attached after the check is over; it still runs here.
    cv_.wait(lock, [this] { return abandoned_ || continuation_.has_value(); });
    // Woken with nothing attached means the task is being destroyed.
    if (!continuation_) return;
    // Moving the function out leaves the optional engaged, so continueWith() still refuses a
    // second one and wait() still knows that one was attached.
    Continuation fn = std::move(*continuation_);
    lock.unlock();
    fn(result);
    lock.lock();
    continuationDone_ = true;
    cv_.notify_all();
}

// The first continuation wins; later ones are dropped silently, as is one that arrives during
// destruction.
void DependencyTask::continueWith(Continuation fn) {
    {
        std::lock_guard lock(m_);
        if (continuation_ || abandoned_) return;
        continuation_ = std::move(fn);
    }
    cv_.notify_all();
}
#endif

// Without a continuation this returns once the check is over. It must not be called from inside
// the continuation, whose own return it would be waiting for.
void DependencyTask::wait() {
    std::unique_lock lock(m_);
    cv_.wait(lock, [this] { return done_ && (!continuation_ || continuationDone_); });
}

// Turns true before the continuation has run; use wait() when its effects matter.
bool DependencyTask::completed() const {
    std::lock_guard lock(m_);
    return done_;
}

DependencyStatus DependencyTask::status() const {
    std::lock_guard lock(m_);
    return status_;
}

// ---- MessagingService ------------------------------------------------------------------

MessagingService& MessagingService::service() {
    static MessagingService s;
    return s;
}

// The token goes too, so subscribers get none until checkAndFixDependenciesAsync() has read the
// settings again.
void MessagingService::reset() {
    std::lock_guard lock(m_);
    analytics_ = false;
    tokenOnInit_ = false;
    started_ = false;
    clock_ = 0.0;
    startedAt_ = 0.0;
    token_.clear();
    tokenSubs_.clear();
    messageSubs_.clear();
    pending_.clear();
    relayed_.clear();
    unsubscribes_ = 0;
    // ids keep counting so a stale id from before the reset matches nobody
}

std::unique_ptr<DependencyTask> MessagingService::checkAndFixDependenciesAsync() {
    // Settings are read here, on the main thread; the worker sees only the result.
    const auto result = static_cast<DependencyStatus>(Config::getInt("/testMessaging/dependencyStatus", 0));
    // Limits the pretended check to ten seconds: 15000 becomes 10000, and -5 becomes 0.
    const int delay = std::clamp(Config::getInt("/testMessaging/checkMilliseconds", 0), 0, 10000);
    std::vector<std::pair<double, Message>> messages;
    const nlohmann::json* list = Config::find("/testMessaging/messages");
    if (list && list->is_array()) {
        for (std::size_t i = 0; i < list->size(); ++i)
            if (auto m = readMessage((*list)[i], i)) messages.push_back(std::move(*m));
    } else if (list) {
        log("test messaging: \"messages\" is not a list; ignored");
    }
    const std::string token = Config::getString("/testMessaging/token", "test-token-1234");
    {
        // The token and messages are stored whatever the check's result. Messages are appended, so
        // a second call queues the configured ones again.
        std::lock_guard lock(m_);
        token_ = token;
        for (auto& [after, m] : messages) pending_.push_back({after, std::move(m)});
    }
    return std::make_unique<DependencyTask>(result, delay);
}

void MessagingService::setAnalyticsCollectionEnabled(bool on) {
    std::lock_guard lock(m_);
    analytics_ = on;
}
bool MessagingService::analyticsCollectionEnabled() const {
    std::lock_guard lock(m_);
    return analytics_;
}
void MessagingService::setTokenRegistrationOnInitEnabled(bool on) {
    std::lock_guard lock(m_);
    tokenOnInit_ = on;
}
bool MessagingService::tokenRegistrationOnInitEnabled() const {
    std::lock_guard lock(m_);
    return tokenOnInit_;
}

// The caller must hold m_. Only the first subscription sets the start: if it comes at clock 5, a
// message with a delay of 2 is due at clock 7, however many subscribers join later.
void MessagingService::startLocked() {
    if (started_) return;
    started_ = true;
    startedAt_ = clock_;
}

int MessagingService::subscribeTokenReceived(TokenHandler fn) {
    std::lock_guard lock(m_);
    startLocked();
    // Both kinds of subscription draw on one counter that starts at 1, so 0 is no valid id and a
    // token id cannot match a message subscriber.
    tokenSubs_.push_back({++nextId_, std::move(fn)});
    return nextId_;
}

int MessagingService::subscribeMessageReceived(MessageHandler fn) {
    std::lock_guard lock(m_);
    startLocked();
    messageSubs_.push_back({++nextId_, std::move(fn)});
    return nextId_;
}

void MessagingService::unsubscribeTokenReceived(int id) {
    std::lock_guard lock(m_);
    // erase_if returns how many were removed, so an unknown or repeated id adds 0.
    unsubscribes_ += std::erase_if(tokenSubs_, [id](const TokenSub& s) { return s.id == id; });
}

void MessagingService::unsubscribeMessageReceived(int id) {
    std::lock_guard lock(m_);
    unsubscribes_ += std::erase_if(messageSubs_, [id](const MessageSub& s) { return s.id == id; });
}

std::size_t MessagingService::tokenSubscriberCount() const {
    std::lock_guard lock(m_);
    return tokenSubs_.size();
}
std::size_t MessagingService::messageSubscriberCount() const {
    std::lock_guard lock(m_);
    return messageSubs_.size();
}
std::size_t MessagingService::unsubscribeCount() const {
    std::lock_guard lock(m_);
    return unsubscribes_;
}

void MessagingService::logFromAnyThread(std::string line) {
    std::lock_guard lock(m_);
    relayed_.push_back(std::move(line));
}

// The delay counts from the start of messaging, not from this call. With a start at clock 5, a
// message queued at clock 10 with a delay of 3 is already overdue and goes out at the next pump
// that finds a subscriber.
void MessagingService::queueMessage(Message message, double afterSeconds) {
    std::lock_guard lock(m_);
    pending_.push_back({std::max(0.0, afterSeconds), std::move(message)});
}

void MessagingService::attach(Scene& scene) { scene.system<MessagingPump>(); }

void MessagingService::pump(float dt) {
    std::vector<std::string> lines;
    std::vector<int> tokenTo;
    std::string token;
    std::vector<Message> due;
    {
        std::lock_guard lock(m_);
        clock_ += dt;
        // Swapping empties the queue in one step; lines added after the lock is released wait for
        // the next pump.
        lines.swap(relayed_);
        if (started_ && tokenOnInit_ && !token_.empty()) {
            token = token_;
            for (auto& s : tokenSubs_)
                if (!s.gotToken) {
                    // The mark is kept per subscriber, so one who joins late, or before the option
                    // is switched on, still gets the token once.
                    s.gotToken = true;
                    tokenTo.push_back(s.id);
                }
        }
        // A message waits for someone to hear it, as it would in the device's tray.
        if (started_ && !messageSubs_.empty()) {
            // A stable sort keeps messages with equal delays in the order they were queued. With
            // delays 3, 1, 1 and two seconds elapsed, both 1s go out in that order and the 3
            // stays.
            std::stable_sort(pending_.begin(), pending_.end(),
                             [](const Pending& a, const Pending& b) { return a.after < b.after; });
            auto firstLater = std::find_if(pending_.begin(), pending_.end(),
                                           [this](const Pending& p) { return startedAt_ + p.after > clock_; });
            for (auto it = pending_.begin(); it != firstLater; ++it) due.push_back(std::move(it->message));
            pending_.erase(pending_.begin(), firstLater);
        }
    }
    for (const auto& l : lines) log(l);

    // Each handler is looked up again just before its call: an earlier handler may have
    // unsubscribed it, and its owner may be gone.
    auto tokenHandler = [this](int id) -> TokenHandler {
        std::lock_guard lock(m_);
        for (const auto& s : tokenSubs_)
            if (s.id == id) return s.fn;
        return {};
    };
    const TokenReceivedEvent tokenEvent{token};
    for (int id : tokenTo)
        if (auto fn = tokenHandler(id)) fn(tokenEvent);

    for (auto& m : due) {
        // The ids are gathered anew for each message: a handler that subscribes during one message
        // hears the next, but not the current one.
        std::vector<int> ids;
        {
            std::lock_guard lock(m_);
            for (const auto& s : messageSubs_) ids.push_back(s.id);
        }
        const MessageReceivedEvent event{std::move(m)};
        for (int id : ids) {
            MessageHandler fn;
            {
                std::lock_guard lock(m_);
                for (const auto& s : messageSubs_)
                    if (s.id == id) fn = s.fn;
            }
            if (fn) fn(event);
        }
    }
}

} // namespace eng::sdk
