/*
 * Checks how often interstitials are requested, what an open advert does to game time, when a
 * rewarded hint pays out, and which links are opened. Settings go into WorldOptions before the
 * world is made; the tests then act through the pacer, the facade or the UI and run frames for the
 * waits to pass. What happened is read from log counts, stored settings, the ad network's state
 * and the list of opened links. Log counts add up over a test, so later expectations include
 * earlier requests.
 */
#include "GameWorld.hpp"

#include <cstdint>
#include <limits>

using namespace snapfit::test;

namespace {

// With `fill` false no interstitial gets ready, so each request leaves one "no interstitial ready"
// line, and the cadence tests count those.
nlohmann::json pacing(int start, int every, bool fill = false) {
    return nlohmann::json{{"pacing", {{"indexStartShowAds", start}, {"indexShowAds", every}}},
                          {"testAds", {{"interstitial", {{"fill", fill}, {"loadSeconds", 0.1}, {"closeDelaySeconds", 0.0}}},
                                       {"rewarded", {{"availableAfterSeconds", 0.1}, {"videoSeconds", 0.5}}}}}};
}

// Wins level `won` as far as the pacer can tell, and lets its 0.2 s wait run out.
void win(GameWorld& w, int won) {
    w.game->_index = won + 1;
    w.pacer->ShowInterAds();
    // Fifteen frames are 0.25 s, enough for the wait to end before the next win.
    w.steps(15);
}

TEST(InterstitialCadence, StartThreeEveryTwoOverFiveWins) {
    WorldOptions opt;
    opt.config = pacing(3, 2);
    GameWorld w(opt);
    w.buildScene();
    w.step();
    auto requests = [] { return eng::Log::count("Mav_Ads: no interstitial ready"); };
    win(w, 1);
    win(w, 2);
    EXPECT_EQ(requests(), 0u);
    EXPECT_FALSE(eng::Prefs::has("isShowFirstLevel"));
    win(w, 3);
    EXPECT_EQ(requests(), 1u);
    EXPECT_EQ(eng::Prefs::getInt("isShowFirstLevel"), 1);
    // isPurchase holds the count of wins since the last request, whatever its name suggests. It is
    // first written at win 4, as 1; win 5 reaches 2, requests and puts it back to 0.
    EXPECT_FALSE(eng::Prefs::has("isPurchase"));
    win(w, 4);
    EXPECT_EQ(requests(), 1u);
    EXPECT_EQ(eng::Prefs::getInt("isPurchase"), 1);
    win(w, 5);
    EXPECT_EQ(requests(), 2u);
    EXPECT_EQ(eng::Prefs::getInt("isPurchase"), 0);
}

TEST(InterstitialCadence, StoredCounterExtremesNeitherWrapNorStallTheRequests) {
    const struct {
        int stored;
        std::size_t requests;
        int after;
    } cases[] = {{std::numeric_limits<std::int32_t>::max(), 1, 0}, {std::numeric_limits<std::int32_t>::min(), 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        WorldOptions opt;
        opt.config = pacing(3, 2);
        GameWorld w(opt);
        // Marks the first request as already made, so that the stored counter decides. With every
        // 2 the largest value is due at once and ends at 0, while the smallest counts as 0 and
        // only reaches 1.
        eng::Prefs::setInt("isShowFirstLevel", 1);
        eng::Prefs::setInt("isPurchase", c.stored);
        w.buildScene();
        w.step();
        win(w, 6);
        EXPECT_EQ(eng::Log::count("Mav_Ads: no interstitial ready"), c.requests);
        EXPECT_EQ(eng::Prefs::getInt("isPurchase"), c.after);
    }
}

TEST(InterstitialCadence, RequestComesAfterTwoTenthsOfGameTime) {
    WorldOptions opt;
    opt.config = pacing(1, 1);
    GameWorld w(opt);
    w.buildScene();
    w.step();
    w.game->_index = 2;
    w.pacer->ShowInterAds();
    w.steps(11); // 0.183 s
    EXPECT_EQ(eng::Log::count("Mav_Ads: no interstitial ready"), 0u);
    // Thirteen frames in all make 0.217 s, just past the wait.
    w.steps(2);
    EXPECT_EQ(eng::Log::count("Mav_Ads: no interstitial ready"), 1u);
}

TEST(InterstitialCadence, StartLevelZeroNeverRequests) {
    WorldOptions opt;
    opt.config = pacing(0, 1);
    GameWorld w(opt);
    w.buildScene();
    w.step();
    for (int lv = 1; lv <= 4; ++lv) win(w, lv);
    EXPECT_EQ(eng::Log::count("Mav_Ads: no interstitial ready"), 0u);
}

TEST(Interstitial, OpenAdvertFreezesGameTimeUntilClosed) {
    WorldOptions opt;
    opt.config = pacing(1, 1, true);
    GameWorld w(opt);
    w.buildScene();
    // Twenty frames are 0.33 s, well over the 0.1 s load time set in pacing().
    w.steps(20); // the network loads an interstitial
    ASSERT_TRUE(eng::sdk::AdNetwork::agent().isInterstitialReady());
    w.facade->ShowInterAds("inter_LevelSelection", 1);
    w.steps(2);
    EXPECT_EQ(eng::Time::scale(), 0.0f);
    // The close is given to the network directly, and the frames that follow must bring the scale
    // back although game time stands still.
    eng::sdk::AdNetwork::agent().pressClose();
    w.steps(2);
    EXPECT_EQ(eng::Time::scale(), 1.0f);
    EXPECT_TRUE(eng::Log::contains("Mav_Ads: interstitial load requested"));
    EXPECT_EQ(eng::Log::count("Mav_Ads: interstitial load requested"), 2u) << "one at set-up, one after the close";
}

TEST(RewardedHint, CloseWithoutRewardRunsNothingRewardThenCloseRunsOnce) {
    WorldOptions opt;
    opt.config = pacing(3, 2);
    GameWorld w(opt);
    w.buildScene();
    w.steps(10);
    auto& net = eng::sdk::AdNetwork::agent();
    ASSERT_TRUE(net.isRewardedVideoAvailable());
    int calls = 0;
    w.facade->ShowRewardAds([&calls] { ++calls; }, "hint", 1);
    // Five frames are 0.083 s, so this close comes before the reward is earned.
    w.steps(5); // under the video's 0.5 s
    net.pressClose();
    // These frames also give the network time to have the next video available, which the second
    // half needs.
    w.steps(10);
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(net.isRewardedVideoAvailable());
    w.facade->ShowRewardAds([&calls] { ++calls; }, "hint", 1);
    // Forty frames are 0.67 s, so the video has run its 0.5 s before the close.
    w.steps(40);
    net.pressClose();
    w.steps(10);
    EXPECT_EQ(calls, 1);
    w.steps(30);
    EXPECT_EQ(calls, 1);
}

TEST(RewardedHint, NoVideoAvailableUsesThePressAndShowsNothing) {
    WorldOptions opt;
    opt.config = nlohmann::json{{"testAds", {{"rewarded", {{"available", false}}}}}};
    GameWorld w(opt);
    w.buildScene();
    w.steps(10);
    w.ui->_OnclickBtnHint();
    EXPECT_FALSE(w.ui->isRewardHint);
    EXPECT_TRUE(eng::Log::contains("Mav_Ads: no rewarded video available"));
    w.ui->_OnclickBtnHint(); // a second press does nothing at all
    // Still one after two presses: the first press used up the hint offer even though no video was
    // shown.
    EXPECT_EQ(eng::Log::count("Mav_Ads: rewarded video requested"), 1u);
}

TEST(Links, RateOpensTheStorePageWithTheApplicationIdAndGroupOpensTwoLinks) {
    WorldOptions opt;
    opt.config = nlohmann::json{{"store", {{"baseUrl", "https://apps.example.com/"}, {"developerId", "Our Studio"}}},
                                {"social", {{"groupAppLink", "snapfit-social://group/42"}, {"groupWebPage", "https://social.example.com/g/42"}}}};
    GameWorld w(opt);
    // The & and = would break the query if copied as they are, so they must come out as %26 and
    // %3D. The base address ends in a slash, which must not be doubled when the path is joined.
    eng::Device::setApplicationId("com.snapfit.test&x=1");
    eng::Device::setAllowedSchemes({"https", "snapfit-social"});
    w.buildScene();
    w.step();
    w.facade->RateInApp();
    w.facade->OpenMoreGame();
    w.facade->JoinGroup();
    w.facade->OnOpenGamePush(); // empty cross-promotion link: nothing
    const auto& urls = eng::Device::openedUrls();
    // One link each for the rating and the developer page, then two for the group: the app link
    // and its web page.
    ASSERT_EQ(urls.size(), 4u);
    EXPECT_EQ(urls[0], "https://apps.example.com/store/apps/details?id=com.snapfit.test%26x%3D1");
    EXPECT_EQ(urls[1], "https://apps.example.com/store/apps/dev?id=Our%20Studio");
    EXPECT_EQ(urls[2], "snapfit-social://group/42");
    EXPECT_EQ(urls[3], "https://social.example.com/g/42");
    eng::Device::setAllowedSchemes({"https"});
    w.facade->JoinGroup();
    EXPECT_EQ(eng::Device::openedUrls().size(), 5u) << "the app link is refused, the web page opens";
    // The id is kept by Device and not by the world, so it is put back for the tests that run
    // afterwards.
    eng::Device::setApplicationId("com.snapfit.puzzle");
}

TEST(Singletons, SecondFacadeRemovesItselfAtOnce) {
    GameWorld w;
    w.buildScene();
    eng::Node& extra = w.scene->createNode("extra");
    eng::Ref<eng::Node> ref(extra);
    extra.addComponent<Mav_Interface>();
    // No frame has run: the second facade's node is already gone when addComponent returns, so
    // `extra` is dangling and only the Ref can be asked.
    EXPECT_FALSE(ref);
    EXPECT_EQ(Mav_Interface::current.get(), w.facade);
}

} // namespace
