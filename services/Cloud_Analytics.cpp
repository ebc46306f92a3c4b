/*
 * Brings up messaging and analytics without stalling the game. The first frame starts the
 * dependency check, its continuation on a worker enables collection and subscribes the two
 * handlers, and `isInit_cloud` then tells `onDestroy` that there are subscriptions to remove. A
 * failed check leaves the flag false and the ids unused. Teardown depends on joining the worker
 * before the flag is read.
 */
#include "services/Cloud_Analytics.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"

using eng::sdk::DependencyStatus;
using eng::sdk::MessagingService;

void Cloud_Analytics::onCreate() {
    if (current && current.get() != this) {
        scene().destroyNow(node());
        return;
    }
    current = eng::Ref<Cloud_Analytics>(this);
}

void Cloud_Analytics::onFirstFrame() {
    // A check already started is kept: replacing it would start a second continuation and
    // subscribe twice.
    if (check_) return;
    MessagingService& sdk = MessagingService::service();
    sdk.attach(scene());
    check_ = sdk.checkAndFixDependenciesAsync();
    // Worker thread: the service locks its own state; the log is not ours to touch here,
    // so lines go through the service's relay and appear on the next frame.
    check_->continueWith([this, &sdk](DependencyStatus status) {
        if (status != DependencyStatus::Available) {
            sdk.logFromAnyThread("Could not resolve all messaging dependencies: " + eng::sdk::statusName(status));
            return;
        }
        sdk.setAnalyticsCollectionEnabled(true);
        InitializeCloud(sdk);
        // Set last: the release store pairs with the acquire load in `onDestroy`, so whoever sees
        // true also sees both subscription ids.
        isInit_cloud.store(true, std::memory_order_release);
    });
}

void Cloud_Analytics::InitializeCloud(MessagingService& sdk) {
    sdk.setTokenRegistrationOnInitEnabled(true);
    // Both handlers capture a bare `this`, so they must be unsubscribed before the object goes.
    messageSub_ = sdk.subscribeMessageReceived([this](const eng::sdk::MessageReceivedEvent& e) { OnMessageReceived(e); });
    tokenSub_ = sdk.subscribeTokenReceived([this](const eng::sdk::TokenReceivedEvent& t) { OnTokenReceived(t); });
    sdk.logFromAnyThread("Messaging initialised");
}

void Cloud_Analytics::waitForDependencyCheck() {
    // Returns at once when the first frame has not run, as there is no task yet.
    if (check_) check_->wait();
}

void Cloud_Analytics::OnTokenReceived(const eng::sdk::TokenReceivedEvent& token) {
    eng::log("Received Registration Token: " + eng::Log::escape(token.token));
}

// Optional parts are skipped when absent: a message holding only the data pair k=v logs the
// heading, "data:" and "  k: v".
void Cloud_Analytics::OnMessageReceived(const eng::sdk::MessageReceivedEvent& e) {
    using eng::Log;
    const eng::sdk::Message& m = e.message;
    eng::log("Received a new message");
    if (m.notification) {
        eng::log("title: " + Log::escape(m.notification->title));
        eng::log("body: " + Log::escape(m.notification->body));
    }
    if (!m.from.empty()) eng::log("from: " + Log::escape(m.from));
    if (m.link) eng::log("link: " + Log::escape(*m.link));
    if (!m.data.empty()) {
        eng::log("data:");
        for (const auto& [key, value] : m.data) eng::log("  " + Log::escape(key) + ": " + Log::escape(value));
    }
}

void Cloud_Analytics::onDestroy() {
    // The worker must be gone before this object is: it holds `this`.
    check_.reset();
    // After the join above the flag can no longer change.
    if (!isInit_cloud.load(std::memory_order_acquire)) return;
    MessagingService& sdk = MessagingService::service();
    sdk.unsubscribeMessageReceived(messageSub_);
    sdk.unsubscribeTokenReceived(tokenSub_);
}
