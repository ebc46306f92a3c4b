#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/sdk/Messaging.hpp"

#include <atomic>
#include <memory>

// Connects the game to push messaging and analytics. On the first frame it asks the
// service to check the device; the check's continuation runs on a worker thread and
// touches only the service and isInit_cloud. Messages are only logged: the game acts
// on none of them.
class Cloud_Analytics : public eng::Component {
public:
    static inline eng::Ref<Cloud_Analytics> current;
    // Read by the main thread at destruction, set by the continuation.
    std::atomic<bool> isInit_cloud{false};

    virtual void OnTokenReceived(const eng::sdk::TokenReceivedEvent& token);
    virtual void OnMessageReceived(const eng::sdk::MessageReceivedEvent& e);

    // Unused by the game; kept so older callers still link.
    void Subscribe() {}
    void UnSubcribe() {}

    // Blocks until the dependency check and its continuation are over (tests, shutdown).
    void waitForDependencyCheck();

protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onDestroy() override;

private:
    void InitializeCloud(eng::sdk::MessagingService& sdk);

    // Written by the continuation before isInit_cloud is set; read only after the join.
    int tokenSub_ = 0;
    int messageSub_ = 0;
    // Last, so it is destroyed (and its worker joined) before anything the worker touches.
    std::unique_ptr<eng::sdk::DependencyTask> check_;
};
