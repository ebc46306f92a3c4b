#pragma once
// The advertisement network's agent as the game sees it: banners, interstitials and
// rewarded videos, with their events. This build carries a test network that draws
// its own advertisements; how it behaves (fill, load time, failures) comes from the
// "testAds" object of deploy.json. Every event is delivered on the main thread, from
// the frame loop, after the call that caused it has returned.
#include "engine/sdk/Signal.hpp"

#include <glm/glm.hpp>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class Scene;
}

namespace eng::sdk {

struct AdError {
    int code = 0;
    std::string description;
};
struct AdPlacement {
    std::string name;
    std::string rewardName;
    int rewardAmount = 0;
};
enum class BannerPosition { Top = 1, Bottom = 2 };

class AdNetwork {
public:
    static AdNetwork& agent();

    // Operations
    std::string advertiserId();
    void validateIntegration();
    void setClientSideCallbacks(bool on);
    void setUserId(std::string id);
    void init(std::string appKey);
    void loadInterstitial();
    bool isInterstitialReady() const;
    void showInterstitial();
    bool isRewardedVideoAvailable() const;
    void showRewardedVideo();
    void loadBanner(BannerPosition position); // standard banner size
    void displayBanner();
    void hideBanner();
    void onApplicationPause(bool paused);

    // Events (21)
    Signal<> interstitialReady;
    Signal<AdError> interstitialLoadFailed;
    Signal<> interstitialShowSucceeded;
    Signal<AdError> interstitialShowFailed;
    Signal<> interstitialClicked;
    Signal<> interstitialOpened;
    Signal<> interstitialClosed;
    Signal<> rewardedVideoOpened;
    Signal<> rewardedVideoClosed;
    Signal<bool> rewardedVideoAvailabilityChanged;
    Signal<> rewardedVideoStarted;
    Signal<> rewardedVideoEnded;
    Signal<AdPlacement> rewardedVideoRewarded;
    Signal<AdError> rewardedVideoShowFailed;
    Signal<AdPlacement> rewardedVideoClicked;
    Signal<> bannerLoaded;
    Signal<AdError> bannerLoadFailed;
    Signal<> bannerClicked;
    Signal<> bannerScreenPresented;
    Signal<> bannerScreenDismissed;
    Signal<> bannerLeftApplication;

    // The scene whose frame loop delivers events and which shows the test adverts.
    void attach(Scene& scene);
    // Advances the network by real seconds and delivers due events (the overlay calls it).
    void pump(float unscaledSeconds);
    // What is on screen now, for the overlay and for tests.
    enum class Showing { None, Interstitial, Rewarded };
    Showing showing() const { return showing_; }
    bool bannerVisible() const { return bannerVisible_; }
    BannerPosition bannerPosition() const { return bannerPos_; }
    float closeIn() const;      // seconds until the close button works (interstitial)
    float rewardIn() const;     // seconds of video left (rewarded)
    // The player presses the close button / the advert body / the banner.
    void pressClose();
    void pressBody();
    void pressBanner();
    // Where the overlay draws a named control (ad_close, ad_body, ad_banner), in pixels.
    std::optional<glm::vec2> hotspot(std::string_view name) const;
    bool initialised() const { return initialised_; }

    // Forgets all state and subscribers (tests, and a fresh scene).
    void reset();

private:
    struct Pending {
        double at;
        std::function<void()> fire;
    };
    void later(double seconds, std::function<void()> fire);
    void soon(std::function<void()> fire) { later(0.0, std::move(fire)); }
    void scheduleRewardedAvailability(double seconds);
    void finishRewardedClose();

    std::deque<Pending> pending_;
    double clock_ = 0.0;
    bool initialised_ = false;
    bool clientCallbacks_ = false;
    std::string userId_;
    bool interstitialLoading_ = false;
    bool interstitialReady_ = false;
    bool rewardedAvailable_ = false;
    bool bannerLoaded_ = false;
    bool bannerVisible_ = false;
    BannerPosition bannerPos_ = BannerPosition::Bottom;
    Showing showing_ = Showing::None;
    double shownAt_ = 0.0;
    bool rewardEarned_ = false;
};

} // namespace eng::sdk
