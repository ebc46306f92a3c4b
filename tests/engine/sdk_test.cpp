/*
 * Drives the test ad network through loading, showing and closing adverts, and checks which events
 * come and in what order. Calls on the network only request something; events arrive later, when
 * pump() moves its clock on, so the tests alternate calls with pumping. The delays come from the
 * Config set before init(). The last test attaches the network to a scene, whose steps then do the
 * pumping.
 */
#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Config.hpp"
#include "engine/render/Camera.hpp"
#include "engine/sdk/AdNetwork.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;
using namespace eng::sdk;

namespace {

// AdNetwork::agent() is one object shared by the tests, so it is reset before and after each one.
// The subscribed functions hold a pointer to this fixture and must not be called after it is gone.
struct TestAds : ::testing::Test {
    AdNetwork& ads = AdNetwork::agent();
    std::vector<std::string> events;
    void SetUp() override {
        ads.reset();
        Config::set(nlohmann::json::parse(R"({"testAds": {"interstitial": {"loadSeconds": 0.5, "closeDelaySeconds": 1.0},
            "rewarded": {"availableAfterSeconds": 0.25, "videoSeconds": 2.0}, "banner": {"loadSeconds": 0.1}}})"));
        // Makes a handler that records a fixed name. Keeping only the char pointer is enough,
        // because the names passed in are string literals.
        auto note = [this](const char* n) { return [this, n] { events.emplace_back(n); }; };
        ads.interstitialReady.subscribe(note("inter ready"));
        ads.interstitialOpened.subscribe(note("inter opened"));
        ads.interstitialShowSucceeded.subscribe(note("inter shown"));
        ads.interstitialClosed.subscribe(note("inter closed"));
        ads.interstitialLoadFailed.subscribe([this](const AdError& e) { events.push_back("inter load failed " + std::to_string(e.code)); });
        ads.interstitialShowFailed.subscribe([this](const AdError& e) { events.push_back("inter show failed " + std::to_string(e.code)); });
        ads.rewardedVideoAvailabilityChanged.subscribe([this](bool a) { events.push_back(a ? "rv available" : "rv unavailable"); });
        ads.rewardedVideoOpened.subscribe(note("rv opened"));
        ads.rewardedVideoRewarded.subscribe([this](const AdPlacement&) { events.emplace_back("rv rewarded"); });
        ads.rewardedVideoClosed.subscribe(note("rv closed"));
        ads.bannerLoaded.subscribe(note("banner loaded"));
    }
    void TearDown() override {
        ads.reset();
        Config::set(nlohmann::json::object());
    }
    void run(float seconds) {
        // Rounding can add one more step, so run(0.4f) covers at most about 0.45 seconds, still
        // short of the 0.5 an interstitial takes to load.
        for (float t = 0; t < seconds; t += 0.05f) ads.pump(0.05f);
    }
    bool saw(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
};

TEST_F(TestAds, EventsArriveOnlyFromThePumpAfterTheCall) {
    ads.init("0123abcde");
    ads.loadInterstitial();
    EXPECT_TRUE(events.empty());
    run(0.4f);
    EXPECT_FALSE(ads.isInterstitialReady());
    run(0.2f);
    EXPECT_TRUE(ads.isInterstitialReady());
    EXPECT_TRUE(saw("inter ready"));
    // Rewarded video needs no load call; it becomes available by itself 0.25 seconds in.
    EXPECT_TRUE(saw("rv available"));
}

TEST_F(TestAds, InterstitialOpensClosesOnlyAfterItsDelay) {
    ads.init("k");
    ads.loadInterstitial();
    run(0.6f);
    events.clear();
    ads.showInterstitial();
    EXPECT_TRUE(events.empty());
    ads.pump(0.01f);
    EXPECT_EQ(events, (std::vector<std::string>{"inter opened", "inter shown"}));
    // Only 0.01 seconds of the 1 second close delay have passed, so the press has no effect and
    // the advert stays open.
    ads.pressClose(); // too early
    ads.pump(0.01f);
    EXPECT_EQ(ads.showing(), AdNetwork::Showing::Interstitial);
    run(1.0f);
    ads.pressClose();
    ads.pump(0.01f);
    EXPECT_EQ(events.back(), "inter closed");
    EXPECT_FALSE(ads.isInterstitialReady()) << "a shown interstitial must be loaded again";
}

TEST_F(TestAds, ShowWithoutReadyOrWithNoFillReportsFailure) {
    // Replaces the fixture's settings, and does so before init(). Without fill the load fails, and
    // showing anyway reports the same code 509 instead of opening something.
    Config::set(nlohmann::json::parse(R"({"testAds": {"interstitial": {"fill": false, "loadSeconds": 0.1}}})"));
    ads.init("k");
    ads.loadInterstitial();
    run(0.2f);
    EXPECT_TRUE(saw("inter load failed 509"));
    ads.showInterstitial();
    ads.pump(0.01f);
    EXPECT_TRUE(saw("inter show failed 509"));
    EXPECT_EQ(ads.showing(), AdNetwork::Showing::None);
}

TEST_F(TestAds, RewardedWatchedToTheEndRewardsBeforeClose) {
    ads.init("k");
    run(0.3f);
    ASSERT_TRUE(ads.isRewardedVideoAvailable());
    events.clear();
    ads.showRewardedVideo();
    // 2.1 seconds is just past the 2 second video, so the reward is already earned when close is
    // pressed.
    run(2.1f);
    ads.pressClose();
    ads.pump(0.01f);
    const auto rewarded = std::find(events.begin(), events.end(), "rv rewarded");
    const auto closed = std::find(events.begin(), events.end(), "rv closed");
    // Both searches must have found something before the order is compared: a missing close event
    // would give end(), which lies after any reward and would pass.
    ASSERT_NE(rewarded, events.end());
    ASSERT_NE(closed, events.end());
    EXPECT_LT(rewarded, closed);
}

TEST_F(TestAds, RewardedClosedEarlyEarnsNothing) {
    ads.init("k");
    run(0.3f);
    events.clear();
    ads.showRewardedVideo();
    // Closing half way through the 2 second video gives no reward. The half second pumped
    // afterwards is longer than the 0.25 a new video needs.
    run(1.0f);
    ads.pressClose();
    run(0.5f);
    EXPECT_TRUE(saw("rv closed"));
    EXPECT_FALSE(saw("rv rewarded"));
    EXPECT_TRUE(ads.isRewardedVideoAvailable()) << "a new video becomes available again";
}

TEST_F(TestAds, OpenAdvertSwallowsThePointer) {
    Scene scene;
    Screen::setSize(1080, 1920);
    ads.init("k");
    ads.attach(scene);
    ads.loadInterstitial();
    // 40 steps of 0.05 are 2 seconds, plenty for the 0.5 second load.
    for (int i = 0; i < 40; ++i) scene.step(0.05f);
    ads.showInterstitial();
    scene.step(0.05f);
    ASSERT_EQ(ads.showing(), AdNetwork::Showing::Interstitial);
    PointerFrame down;
    down.wentDown = down.held = true;
    down.position = {540, 300};
    Input::setFrame(down);
    scene.step(0.05f);
    // The open advert takes the press during the step, so game code asking Input afterwards sees
    // none.
    EXPECT_FALSE(Input::pointerWentDown());
    // 1.5 seconds take the advert past its close delay, so the close spot can be used. The
    // optional is read without a check, which relies on the advert still being open.
    for (int i = 0; i < 30; ++i) scene.step(0.05f);
    PointerFrame close;
    close.wentDown = true;
    close.position = *ads.hotspot("ad_close");
    Input::setFrame(close);
    scene.step(0.05f);
    // Clears the press so that the second step does not see it again; that step gives the close
    // event time to arrive.
    Input::reset();
    scene.step(0.05f);
    EXPECT_EQ(ads.showing(), AdNetwork::Showing::None);
    EXPECT_TRUE(saw("inter closed"));
}

} // namespace
