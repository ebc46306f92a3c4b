/*
 * Simulates an ad service inside the game: load and show requests change a few flags, and results
 * arrive later as signals, with delays and failures taken from configuration. later() queues
 * callbacks against a clock that pump() advances, so queued events fire only while pumping goes
 * on. One full-screen ad, interstitial or rewarded, can be up at a time, tracked by showing_ and
 * shownAt_; banners have their own flags. Interstitial and banner loads are ignored until init()
 * has run.
 */
#include "engine/sdk/AdNetwork.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/Config.hpp"
#include "engine/render/Camera.hpp"
#include "engine/sdk/AdOverlay.hpp"

#include <algorithm>

namespace eng::sdk {
namespace {
double setting(const char* pointer, double fallback) { return Config::getNumber(std::string("/testAds/") + pointer, fallback); }
bool flag(const char* pointer, bool fallback) { return Config::getBool(std::string("/testAds/") + pointer, fallback); }
int code(const char* pointer) { return Config::getInt(std::string("/testAds/") + pointer, 0); }
constexpr int kNoFill = 509;
} // namespace

AdNetwork& AdNetwork::agent() {
    static AdNetwork a;
    return a;
}

// Assigns over the object in place, so references obtained from agent() stay valid.
void AdNetwork::reset() { *this = AdNetwork(); }

void AdNetwork::later(double seconds, std::function<void()> fire) {
    pending_.push_back({clock_ + seconds, std::move(fire)});
    // A stable sort keeps callbacks with equal times in the order they were queued, which the show
    // and close sequences rely on.
    std::stable_sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) { return a.at < b.at; });
}

void AdNetwork::pump(float dt) {
    clock_ += dt;
    // Events raised by handlers wait for the next pump, as they would on a device.
    std::size_t due = 0;
    while (due < pending_.size() && pending_[due].at <= clock_) ++due;
    // Due callbacks are moved out and their entries erased before the first one runs, because a
    // callback may call later(), which grows and reorders pending_.
    std::vector<std::function<void()>> fire;
    for (std::size_t i = 0; i < due; ++i) fire.push_back(std::move(pending_[i].fire));
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(due));
    for (auto& f : fire) f();

    // rewardEarned_ makes this happen once per video, not on each pump after the time is up.
    if (showing_ == Showing::Rewarded && !rewardEarned_ && rewardIn() <= 0.0f) {
        rewardEarned_ = true;
        if (!flag("rewarded/rewardAfterClose", false)) {
            soon([this] { rewardedVideoEnded.emit(); });
            soon([this] { rewardedVideoRewarded.emit(AdPlacement{"DefaultRewardedVideo", "hint", 1}); });
        }
    }
    // A negative value, the default, turns automatic closing off. An interstitial also waits for
    // its close delay, and a video for its reward: shown at 10 with a delay of 2, an interstitial
    // set to close after 1 second goes at the first pump from 12 on.
    const double autoClose = setting("autoCloseSeconds", -1.0);
    if (showing_ != Showing::None && autoClose >= 0.0 && clock_ - shownAt_ >= autoClose &&
        (showing_ == Showing::Interstitial ? closeIn() <= 0.0f : rewardEarned_))
        pressClose();
}

std::string AdNetwork::advertiserId() { return "00000000-0000-4000-8000-000000000000"; }
void AdNetwork::validateIntegration() { log("test ads: integration valid"); }
void AdNetwork::setClientSideCallbacks(bool on) { clientCallbacks_ = on; }
void AdNetwork::setUserId(std::string id) { userId_ = std::move(id); }

void AdNetwork::init(std::string appKey) {
    if (initialised_) return;
    initialised_ = true;
    // Only the key's length is logged, never its text.
    log("test ads: initialised (key of " + std::to_string(appKey.size()) + " characters)");
    scheduleRewardedAvailability(setting("rewarded/availableAfterSeconds", 1.0));
}

void AdNetwork::scheduleRewardedAvailability(double seconds) {
    if (!flag("rewarded/available", true)) return;
    later(seconds, [this] {
        // Checked when the callback fires, since a video may have become available or gone on
        // screen since it was queued; closing a video schedules a fresh one.
        if (rewardedAvailable_ || showing_ == Showing::Rewarded) return;
        rewardedAvailable_ = true;
        rewardedVideoAvailabilityChanged.emit(true);
    });
}

void AdNetwork::loadInterstitial() {
    if (!initialised_ || interstitialLoading_ || interstitialReady_) return;
    interstitialLoading_ = true;
    later(setting("interstitial/loadSeconds", 1.0), [this] {
        // Cleared before either result is signalled, so a failure handler can ask for another load
        // at once.
        interstitialLoading_ = false;
        const int err = code("interstitial/loadErrorCode");
        // A configured error code wins over the no-fill answer, and both are read when the load
        // ends, not when it was requested.
        if (!flag("interstitial/fill", true) || err != 0) {
            interstitialLoadFailed.emit(AdError{err != 0 ? err : kNoFill, err != 0 ? "Load failed" : "No fill"});
            return;
        }
        interstitialReady_ = true;
        interstitialReady.emit();
    });
}

bool AdNetwork::isInterstitialReady() const { return interstitialReady_; }

void AdNetwork::showInterstitial() {
    // A request made while an ad is up is dropped without a failure signal.
    if (showing_ != Showing::None) return;
    if (!interstitialReady_) {
        soon([this] { interstitialShowFailed.emit(AdError{kNoFill, "No interstitial ready"}); });
        return;
    }
    // Used up before the configured error is looked at, so a failed show needs a new load.
    interstitialReady_ = false;
    if (const int err = code("interstitial/showErrorCode"); err != 0) {
        soon([this, err] { interstitialShowFailed.emit(AdError{err, "Show failed"}); });
        return;
    }
    showing_ = Showing::Interstitial;
    shownAt_ = clock_;
    soon([this] { interstitialOpened.emit(); });
    soon([this] { interstitialShowSucceeded.emit(); });
}

bool AdNetwork::isRewardedVideoAvailable() const { return rewardedAvailable_; }

void AdNetwork::showRewardedVideo() {
    if (showing_ != Showing::None) return;
    if (!rewardedAvailable_) {
        soon([this] { rewardedVideoShowFailed.emit(AdError{kNoFill, "No rewarded video available"}); });
        return;
    }
    // Tested before availability is cleared, so unlike an interstitial, a video that fails to show
    // stays available.
    if (const int err = code("rewarded/showErrorCode"); err != 0) {
        soon([this, err] { rewardedVideoShowFailed.emit(AdError{err, "Show failed"}); });
        return;
    }
    rewardedAvailable_ = false;
    showing_ = Showing::Rewarded;
    shownAt_ = clock_;
    rewardEarned_ = false;
    soon([this] { rewardedVideoAvailabilityChanged.emit(false); });
    soon([this] { rewardedVideoOpened.emit(); });
    soon([this] { rewardedVideoStarted.emit(); });
}

float AdNetwork::closeIn() const {
    if (showing_ != Showing::Interstitial) return 0.0f;
    // Shown at 10 with a delay of 2, at clock 11.5 this gives 0.5; from 12 on it stays at 0.
    return static_cast<float>(std::max(0.0, setting("interstitial/closeDelaySeconds", 2.0) - (clock_ - shownAt_)));
}

float AdNetwork::rewardIn() const {
    if (showing_ != Showing::Rewarded) return 0.0f;
    return static_cast<float>(std::max(0.0, setting("rewarded/videoSeconds", 5.0) - (clock_ - shownAt_)));
}

void AdNetwork::pressClose() {
    if (showing_ == Showing::Interstitial) {
        if (closeIn() > 0.0f) return; // not closable yet
        showing_ = Showing::None;
        soon([this] { interstitialClosed.emit(); });
    } else if (showing_ == Showing::Rewarded) {
        // A video can be closed at any time, but closing before rewardIn() reaches 0 forfeits the
        // reward.
        finishRewardedClose();
    }
}

void AdNetwork::finishRewardedClose() {
    const bool earned = rewardEarned_;
    showing_ = Showing::None;
    soon([this] { rewardedVideoClosed.emit(); });
    // With rewardAfterClose the closed signal is queued ahead of the reward; otherwise pump() has
    // already queued the reward when it was earned.
    if (earned && flag("rewarded/rewardAfterClose", false)) {
        soon([this] { rewardedVideoEnded.emit(); });
        soon([this] { rewardedVideoRewarded.emit(AdPlacement{"DefaultRewardedVideo", "hint", 1}); });
    }
    scheduleRewardedAvailability(setting("rewarded/availableAfterSeconds", 1.0));
}

void AdNetwork::pressBody() {
    if (showing_ == Showing::Interstitial) soon([this] { interstitialClicked.emit(); });
    else if (showing_ == Showing::Rewarded)
        soon([this] { rewardedVideoClicked.emit(AdPlacement{"DefaultRewardedVideo", "hint", 1}); });
}

void AdNetwork::pressBanner() {
    if (!bannerVisible_) return;
    soon([this] { bannerClicked.emit(); });
}

void AdNetwork::loadBanner(BannerPosition position) {
    if (!initialised_) return;
    // Takes effect at once, so hotspot() uses the new place even before the load ends.
    bannerPos_ = position;
    later(setting("banner/loadSeconds", 0.5), [this] {
        const int err = code("banner/loadErrorCode");
        if (!flag("banner/fill", true) || err != 0) {
            bannerLoadFailed.emit(AdError{err != 0 ? err : kNoFill, err != 0 ? "Load failed" : "No fill"});
            return;
        }
        bannerLoaded_ = true;
        bannerVisible_ = true; // a loaded banner shows itself, as on a device
        bannerLoaded.emit();
    });
}

void AdNetwork::displayBanner() {
    // Does nothing before a load has succeeded; after hideBanner() it brings the banner back
    // without a new load.
    if (bannerLoaded_) bannerVisible_ = true;
}
void AdNetwork::hideBanner() { bannerVisible_ = false; }
void AdNetwork::onApplicationPause(bool paused) { log(paused ? "test ads: app paused" : "test ads: app resumed"); }

// Gives the screen point, in pixels, of a named part of the ad now showing, or nullopt when that
// part is not up. The close point is given even during the close delay, as pressClose() does the
// refusing.
std::optional<glm::vec2> AdNetwork::hotspot(std::string_view name) const {
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const AdLayout l = AdLayout::forScreen(w, h, bannerPos_);
    if (name == "ad_close" && showing_ != Showing::None) return l.closeCentre;
    if (name == "ad_body" && showing_ != Showing::None) return glm::vec2(w * 0.5f, h * 0.5f);
    if (name == "ad_banner" && bannerVisible_) return l.bannerCentre;
    return std::nullopt;
}

void AdNetwork::attach(Scene& scene) { scene.system<AdOverlay>(); }

} // namespace eng::sdk
