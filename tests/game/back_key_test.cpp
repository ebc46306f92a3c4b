// The Back key (a phone's Back, Escape on desktop): the topmost popup closes as its own
// button would; the settings menu folds; the bare play screen is left alone.
#include "GameWorld.hpp"
#include "engine/sdk/AdNetwork.hpp"
#include "ui/BackKey.hpp"
#include "ui/Popup_PushGame.hpp"
#include "ui/Popup_internet.hpp"
#include "ui/SettingUI.hpp"

using namespace snapfit::test;

namespace {

// Both popup panels start inactive under a canvas with sortingOrder 20, while their components and
// the one BackKey sit on an active holder, so a test opens just the popups it needs. The frame at
// the end of SetUp runs before a test presses a key.
struct Back : ::testing::Test {
    GameWorld w;
    eng::Node* promoPanel = nullptr;
    eng::Node* internetPanel = nullptr;
    Popup_PushGame* promo = nullptr;
    Popup_internet* internet = nullptr;

    void SetUp() override {
        w.buildScene();
        w.buildLevel();
        // A popup canvas above the play canvas, as the scene has it.
        eng::Node& canvas = w.scene->createNode("PopupCanvas");
        canvas.addComponent<eng::Canvas>().sortingOrder = 20;
        internetPanel = &w.scene->createInactiveNode("popup_internet", &canvas);
        promoPanel = &w.scene->createInactiveNode("popup_PushGame", &canvas);
        eng::Node& holder = w.scene->createNode("holder");
        // Created before the promo panel's holder on purpose: tree order, not creation, decides.
        internet = &holder.addComponent<Popup_internet>();
        internet->Popup = eng::Ref<eng::Node>(internetPanel);
        promo = &holder.addComponent<Popup_PushGame>();
        promo->Popup = eng::Ref<eng::Node>(promoPanel);
        holder.addComponent<gc::Popup::BackKey>();
        w.step();
    }
    // One frame follows the press, so the reaction is complete when the test reads the state.
    void back() {
        eng::Input::pressBack();
        w.step();
    }
};

TEST_F(Back, ClosesTheTopmostPopupFirstThenTheOneBeneath) {
    w.comingSoon->setActive(true); // the play canvas's coming-soon panel
    promo->Open();
    back();
    EXPECT_FALSE(promoPanel->activeSelf()) << "the popup canvas is drawn over the play canvas";
    EXPECT_TRUE(w.comingSoon->activeSelf());
    // Level input is already free here although the coming-soon panel is still up: the test showed
    // that panel with setActive, not through a popup's Open.
    EXPECT_FALSE(w.popups->isRaycastDragLevel);
    back();
    EXPECT_FALSE(w.comingSoon->activeSelf());
    back(); // nothing left: nothing happens
    EXPECT_FALSE(w.comingSoon->activeSelf());
}

TEST_F(Back, WithinOneCanvasTheLaterSiblingIsOnTop) {
    internet->Open();
    promo->Open();
    // With a connection the internet popup could close on Back as well, so its staying open shows
    // that the order decided and not a missing connection.
    eng::Device::setOnlineOverride(1);
    back();
    EXPECT_FALSE(promoPanel->activeSelf());
    EXPECT_TRUE(internetPanel->activeSelf());
}

TEST_F(Back, NoInternetPopupTreatsBackAsARetry) {
    eng::Device::setOnlineOverride(0);
    internet->Open();
    back();
    EXPECT_TRUE(internetPanel->activeSelf()) << "no way past it without a connection";
    // The flag keeps pieces from being dragged behind the popup, so it has to stay set for as long
    // as the popup does.
    EXPECT_TRUE(w.popups->isRaycastDragLevel);
    eng::Device::setOnlineOverride(1);
    w.steps(10); // the pending re-check closes it now that the connection is back
    back();
    EXPECT_FALSE(internetPanel->activeSelf());
    EXPECT_FALSE(w.popups->isRaycastDragLevel);
}

TEST_F(Back, OnTheBarePlayScreenItChangesNothing) {
    const glm::vec2 start = glm::vec2(w.level->Puzzles[0].obj->transform().position());
    w.press(start); // a piece in the hand
    // Taken after the press, so the comparison covers the two Back presses alone. The piece has to
    // stay selected too, because Back does not count as releasing the touch.
    const int index = w.game->_index;
    back();
    back();
    EXPECT_TRUE(w.level->isLive()) << "the level is still there";
    EXPECT_TRUE(w.level->Puzzles[0].selected);
    EXPECT_EQ(w.game->_index, index);
    EXPECT_FALSE(w.popups->isRaycastDragLevel);
    EXPECT_FALSE(w.comingSoon->activeSelf());
}

TEST_F(Back, FoldsTheOpenSettingsMenu) {
    eng::Node& menu = w.scene->createNode("menu");
    w.scene->createNode("anchor", &menu);
    eng::Node& item = w.scene->createNode("item", &menu);
    item.addComponent<Ovrin::GameMng::GameUICtr::PlayUIMng::SettingItemUI>();
    eng::Node& button = w.scene->createNode("btn_setting");
    button.addComponent<eng::Button>();
    auto& ui = button.addComponent<Ovrin::GameMng::GameUICtr::PlayUIMng::SettingUI>();
    ui.BtnsettingUI = eng::Ref<eng::Node>(&button);
    ui.ObjSettingUI = eng::Ref<eng::Node>(&menu);
    w.step();
    ui.ToggleMenu();
    ASSERT_TRUE(ui.isExpanded);
    // The popup opens after the menu has unfolded, so two things could react to the first Back and
    // just one may.
    promo->Open();
    back();
    EXPECT_TRUE(ui.isExpanded) << "the popup over it goes first";
    back();
    EXPECT_FALSE(ui.isExpanded);
    EXPECT_FALSE(item.activeSelf());
}

TEST_F(Back, AnOpenAdvertisementKeepsThePopupsUnderIt) {
    auto& ads = eng::sdk::AdNetwork::agent();
    ads.init("k");
    ads.loadInterstitial();
    // Sixty pumps of 0.05 s make 3 s of simulated time for the load; if that were too short, the
    // assertion below would stop the test before it showed an advertisement.
    for (int i = 0; i < 60; ++i) ads.pump(0.05f);
    ASSERT_TRUE(ads.isInterstitialReady());
    promo->Open();
    ads.showInterstitial();
    ads.pump(0.01f);
    ASSERT_EQ(ads.showing(), eng::sdk::AdNetwork::Showing::Interstitial);
    back();
    EXPECT_TRUE(promoPanel->activeSelf());
}

} // namespace
