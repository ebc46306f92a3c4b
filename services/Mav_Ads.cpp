/*
 * Wraps the advertisement network for the rest of the game. The first frame configures and starts
 * it, connects its events to the handlers here, and only then requests an interstitial and a
 * bottom banner. After that the events drive the state: closing an interstitial loads the next, a
 * loaded banner sets the flag `ShowBanner` reads, and a reward followed by a close runs the
 * caller's callback. `onDestroy` undoes the pause listener and every event subscription.
 */
#include "services/Mav_Ads.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Config.hpp"
#include "engine/platform/Lifecycle.hpp"

using eng::sdk::AdError;
using eng::sdk::AdNetwork;
using eng::sdk::AdPlacement;

namespace {
// Builds one log line for a failure: event "X" with code 5 and description "none" gives "X code :
// 5, description : none". The description comes from the network, so it is escaped.
std::string describe(const char* event, const AdError& e) {
    return std::string(event) + " code : " + std::to_string(e.code) + ", description : " + eng::Log::escape(e.description);
}
} // namespace

// A missing setting gives an empty key.
std::string Mav_Ads::adNet_appKey_iOS() { return eng::Config::getString("/ads/appKeyIOS", ""); }
std::string Mav_Ads::adNet_appKey_android() { return eng::Config::getString("/ads/appKeyAndroid", ""); }

void Mav_Ads::InitAndConfigAdNetwork() {
    AdNetwork& sdk = AdNetwork::agent();
    sdk.attach(scene());
    (void)sdk.advertiserId();
    sdk.validateIntegration();
    sdk.setClientSideCallbacks(true);
    sdk.setUserId(adNet_uniqueUserId);
    sdk.init(adNet_appKey_android());

    eng::Ref<Mav_Ads> self(this);
    // Connects one network event to one member function. The generic argument pack lets the same
    // lambda serve events with no argument, an error, a placement or a bool. Each call also stores
    // its own undo step, so an event added through it needs no extra line in `onDestroy`.
    auto on = [&](auto& signal, auto handler) {
        const int id = signal.subscribe([self, handler](const auto&... args) {
            // `self` is tested at each event, so one arriving after the component has gone is
            // ignored.
            if (self) (self.get()->*handler)(args...);
        });
        // The signal is held by reference and must outlive this component; the id is copied
        // because it is local to this call.
        unsubscribe_.push_back([&signal, id] { signal.unsubscribe(id); });
    };
    on(sdk.interstitialReady, &Mav_Ads::InterstitialAdReadyEvent);
    on(sdk.interstitialLoadFailed, &Mav_Ads::InterstitialAdLoadFailedEvent);
    on(sdk.interstitialShowSucceeded, &Mav_Ads::InterstitialAdShowSucceededEvent);
    on(sdk.interstitialShowFailed, &Mav_Ads::InterstitialAdShowFailedEvent);
    on(sdk.interstitialClicked, &Mav_Ads::InterstitialAdClickedEvent);
    on(sdk.interstitialOpened, &Mav_Ads::InterstitialAdOpenedEvent);
    on(sdk.interstitialClosed, &Mav_Ads::InterstitialAdClosedEvent);
    on(sdk.rewardedVideoOpened, &Mav_Ads::RewardedVideoAdOpenedEvent);
    on(sdk.rewardedVideoClosed, &Mav_Ads::RewardedVideoAdClosedEvent);
    on(sdk.rewardedVideoAvailabilityChanged, &Mav_Ads::RewardedVideoAvailabilityChangedEvent);
    on(sdk.rewardedVideoStarted, &Mav_Ads::RewardedVideoAdStartedEvent);
    on(sdk.rewardedVideoEnded, &Mav_Ads::RewardedVideoAdEndedEvent);
    on(sdk.rewardedVideoRewarded, &Mav_Ads::RewardedVideoAdRewardedEvent);
    on(sdk.rewardedVideoShowFailed, &Mav_Ads::RewardedVideoAdShowFailedEvent);
    on(sdk.rewardedVideoClicked, &Mav_Ads::RewardedVideoAdClickedEvent);
    on(sdk.bannerLoaded, &Mav_Ads::BannerAdLoadedEvent);
    on(sdk.bannerLoadFailed, &Mav_Ads::BannerAdLoadFailedEvent);
    on(sdk.bannerClicked, &Mav_Ads::BannerAdClickedEvent);
    on(sdk.bannerScreenPresented, &Mav_Ads::BannerAdScreenPresentedEvent);
    on(sdk.bannerScreenDismissed, &Mav_Ads::BannerAdScreenDismissedEvent);
    on(sdk.bannerLeftApplication, &Mav_Ads::BannerAdLeftApplicationEvent);

    // Requested after the subscriptions, so that the ready, loaded and failed events find their
    // handlers.
    LoadInterstitialAdNet();
    LoadBanner(2);
}

void Mav_Ads::onCreate() {
    // The newest instance takes over `Current`; an earlier one is not destroyed here.
    Current = eng::Ref<Mav_Ads>(this);
    eng::Ref<Mav_Ads> self(this);
    pauseListener_ = eng::Lifecycle::addPauseListener([self](bool paused) {
        if (self) self->OnApplicationPause(paused);
    });
}

void Mav_Ads::onDestroy() {
    eng::Lifecycle::removePauseListener(pauseListener_);
    for (auto& u : unsubscribe_) u();
    // Cleared so that no undo step can run a second time.
    unsubscribe_.clear();
}

void Mav_Ads::LoadInterstitialAdNet() {
    eng::log("Mav_Ads: interstitial load requested");
    AdNetwork::agent().loadInterstitial();
}

void Mav_Ads::ShowInterstitialAdNet() {
    // A request with nothing ready is dropped, not queued: it neither starts a load nor shows the
    // ad later.
    if (AdNetwork::agent().isInterstitialReady()) AdNetwork::agent().showInterstitial();
    else eng::log("Mav_Ads: no interstitial ready");
}

// The callback is kept until the video closes with a reward. When no video is available it is
// discarded without being called, and the flag and callback of the previous show stay as they
// were.
void Mav_Ads::ShowRewardedVideoAdNet(std::function<void()> callback) {
    eng::log("Mav_Ads: rewarded video requested");
    if (!AdNetwork::agent().isRewardedVideoAvailable()) {
        eng::log("Mav_Ads: no rewarded video available");
        return;
    }
    AdNetwork::agent().showRewardedVideo();
    isWatchedVideo = false;
    RewardedCompleteCallback = std::move(callback);
}

void Mav_Ads::LoadBanner(int position) {
    // Only 1 (top) and 2 (bottom) load anything; another value, such as 0, is ignored.
    if (position == 1) AdNetwork::agent().loadBanner(eng::sdk::BannerPosition::Top);
    else if (position == 2) AdNetwork::agent().loadBanner(eng::sdk::BannerPosition::Bottom);
}

void Mav_Ads::ShowBanner() {
    // Hiding a banner does not clear the flag, so showing it again after `DestroyBanner` displays
    // it without a new load. Before the first successful load, each call requests one instead.
    if (isLoadedBanner) AdNetwork::agent().displayBanner();
    else LoadBanner(2);
}

void Mav_Ads::DestroyBanner() { AdNetwork::agent().hideBanner(); }
void Mav_Ads::OnApplicationPause(bool paused) { AdNetwork::agent().onApplicationPause(paused); }

void Mav_Ads::InterstitialAdReadyEvent() { eng::log("InterstitialAdReadyEvent"); }
void Mav_Ads::InterstitialAdLoadFailedEvent(const AdError& e) { eng::log(describe("InterstitialAdLoadFailedEvent", e)); }
void Mav_Ads::InterstitialAdShowSucceededEvent() { eng::log("InterstitialAdShowSucceededEvent"); }
void Mav_Ads::InterstitialAdShowFailedEvent(const AdError& e) { eng::log(describe("InterstitialAdShowFailedEvent", e)); }
void Mav_Ads::InterstitialAdClickedEvent() { eng::log("InterstitialAdClickedEvent"); }
void Mav_Ads::InterstitialAdOpenedEvent() {
    eng::log("InterstitialAdOpenedEvent");
    // Game time stops here rather than at the show request, so a show that fails before opening
    // leaves the game running.
    eng::Time::setScale(0.0f);
}
void Mav_Ads::InterstitialAdClosedEvent() {
    // Restores normal speed, not the scale that was in force before the ad opened.
    eng::Time::setScale(1.0f);
    // The ad just shown is used up; loading now has the next one on its way before the next win
    // asks.
    LoadInterstitialAdNet();
    eng::log("InterstitialAdClosedEvent");
}
void Mav_Ads::RewardedVideoAdOpenedEvent() { eng::log("RewardedVideoAdOpenedEvent"); }
// Runs the callback only if the rewarded event came before this one. A video closed early leaves
// `isWatchedVideo` false, and the caller hears nothing.
void Mav_Ads::RewardedVideoAdClosedEvent() {
    // Flag and callback stay: the next show resets the one and replaces the other.
    if (isWatchedVideo && RewardedCompleteCallback) {
        // The copy keeps the running function alive: a new show started from inside it assigns
        // `RewardedCompleteCallback`, which would otherwise destroy the function in mid-call.
        auto callback = RewardedCompleteCallback; // it may start another video
        callback();
    }
}
// Only mirrors the network's state for readers outside; `ShowRewardedVideoAdNet` asks the network
// itself.
void Mav_Ads::RewardedVideoAvailabilityChangedEvent(bool available) { isRewardAdsIsReady = available; }
void Mav_Ads::RewardedVideoAdStartedEvent() { eng::log("RewardedVideoAdStartedEvent"); }
void Mav_Ads::RewardedVideoAdEndedEvent() { eng::log("RewardedVideoAdEndedEvent"); }
// Only notes the reward, whatever the placement; the callback waits for the close, when the video
// no longer covers the game.
void Mav_Ads::RewardedVideoAdRewardedEvent(const AdPlacement&) { isWatchedVideo = true; }
void Mav_Ads::RewardedVideoAdShowFailedEvent(const AdError& e) { eng::log(describe("RewardedVideoAdShowFailedEvent", e)); }
void Mav_Ads::RewardedVideoAdClickedEvent(const AdPlacement& p) {
    eng::log("RewardedVideoAdClickedEvent " + eng::Log::escape(p.rewardName));
}
void Mav_Ads::BannerAdLoadedEvent() {
    isLoadedBanner = true;
    eng::log("BannerAdLoadedEvent");
}
void Mav_Ads::BannerAdLoadFailedEvent(const AdError& e) { eng::log(describe("BannerAdLoadFailedEvent", e)); }
void Mav_Ads::BannerAdClickedEvent() { eng::log("BannerAdClickedEvent"); }
void Mav_Ads::BannerAdScreenPresentedEvent() { eng::log("BannerAdScreenPresentedEvent"); }
void Mav_Ads::BannerAdScreenDismissedEvent() { eng::log("BannerAdScreenDismissedEvent"); }
void Mav_Ads::BannerAdLeftApplicationEvent() { eng::log("BannerAdLeftApplicationEvent"); }
