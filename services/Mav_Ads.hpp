#pragma once
#include "engine/core/Component.hpp"
#include "engine/sdk/AdNetwork.hpp"

#include <functional>
#include <string>
#include <vector>

// The only component that talks to the advertisement network: initialises it, keeps an
// interstitial loaded, shows interstitials and rewarded videos, and turns its events
// into flags, the pause of game time while an interstitial is open, and the reward callback.
class Mav_Ads : public eng::Component {
public:
    static inline eng::Ref<Mav_Ads> Current;
    static inline std::string adNet_uniqueUserId = "Harrowfen";
    // The network's application keys are deployment settings ("/ads/appKeyIOS", "/ads/appKeyAndroid").
    static std::string adNet_appKey_iOS();
    static std::string adNet_appKey_android();

    bool isWatchedVideo = false;
    bool isRewardAdsIsReady = false;

    void InitAndConfigAdNetwork();
    void LoadInterstitialAdNet();
    void ShowInterstitialAdNet();
    void ShowRewardedVideoAdNet(std::function<void()> callback);
    void LoadBanner(int position);
    void ShowBanner();
    void DestroyBanner();
    void OnApplicationPause(bool paused);

    bool HasRewardCallback() const { return static_cast<bool>(RewardedCompleteCallback); }

protected:
    void onCreate() override;
    void onFirstFrame() override { InitAndConfigAdNetwork(); }
    void onDestroy() override;

    // The network's events.
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const eng::sdk::AdError& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const eng::sdk::AdError& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const eng::sdk::AdPlacement& placement);
    void RewardedVideoAdShowFailedEvent(const eng::sdk::AdError& error);
    void RewardedVideoAdClickedEvent(const eng::sdk::AdPlacement& placement);
    void BannerAdLoadedEvent();
    void BannerAdLoadFailedEvent(const eng::sdk::AdError& error);
    void BannerAdClickedEvent();
    void BannerAdScreenPresentedEvent();
    void BannerAdScreenDismissedEvent();
    void BannerAdLeftApplicationEvent();

private:
    std::function<void()> RewardedCompleteCallback;
    bool isLoadedBanner = false;
    std::vector<std::function<void()>> unsubscribe_;
    int pauseListener_ = 0;
};
