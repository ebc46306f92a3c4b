// The rating, no-internet and cross-promotion popups and the busy spinner.
#include "GameWorld.hpp"
#include "engine/core/Transform.hpp"
#include "wiring/GameComponents.hpp"
#include "ui/Loading.hpp"
#include "wiring/GameComponents.hpp"
#include "ui/Popup_PushGame.hpp"
#include "ui/Popup_Rate.hpp"
#include "ui/Popup_internet.hpp"

#include <cstdint>
#include <limits>

using namespace snapfit::test;

namespace {

// Builds the options for a world whose rating offers start at the win of level `start` and then
// come at each `every`-th win. With keepPrefs the new world reads the settings an earlier one
// stored, which is how a restart is played out.
WorldOptions ratePacing(int start, int every, bool keepPrefs = false) {
    WorldOptions opt;
    opt.config = nlohmann::json{{"pacing", {{"indexStartShowRate", start}, {"indexShowRate", every}}},
                                {"store", {{"baseUrl", "https://store.example"}}}};
    opt.keepPrefs = keepPrefs;
    return opt;
}

// The rating popup as a scene holds it: an always-live holder and a hidden panel.
struct RateRig {
    Popup_Rate* rate = nullptr;
    eng::Node* panel = nullptr;
    // The check is called on the holder, so it can run while the panel is hidden. The rig only
    // keeps plain pointers; the scene in `w` owns both nodes and must outlive it.
    explicit RateRig(GameWorld& w) {
        panel = &w.scene->createInactiveNode("popup_rate");
        rate = &w.scene->createNode("rate").addComponent<Popup_Rate>();
        rate->Popup = eng::Ref<eng::Node>(panel);
    }
    // What the scene does after the win of level `won`: the next level is current, then the check.
    void win(GameWorld& w, int won) {
        // _index names the level now current, one past the level won: winning level 2 stores 3.
        // The check depends on this, so the index has to move first.
        w.game->_index = won + 1;
        rate->CheckShowRate();
    }
    bool shown() const { return panel->activeSelf(); }
};

TEST(RatePopup, StartTwoEveryThreeOverFiveWins) {
    GameWorld w(ratePacing(2, 3));
    w.buildScene();
    RateRig r(w);
    w.step();
    EXPECT_EQ(eng::Prefs::getInt("isshowrate"), 0) << "seeded at creation";
    EXPECT_EQ(eng::Prefs::getInt("isCheckRate"), 0);

    struct Row {
        int won;
        bool offered;
        int isRate;       // stored counter after the check
        int isshowrate;   // stored phase after the check
    };
    // With start 2 and every 3, win 1 is too early and win 2 offers and sets the phase to 1. From
    // there wins 3 and 4 count 1 and 2, and win 5 would make 3, so it offers and the counter goes
    // back to 0.
    const Row rows[] = {{1, false, 0, 0}, {2, true, 0, 1}, {3, false, 1, 1}, {4, false, 2, 1}, {5, true, 0, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE("won level " + std::to_string(row.won));
        // A check that is not due leaves the panel as it is. Without this reset the offer of win 2
        // would still be up at win 3 and read as a new one.
        r.panel->setActive(false); // the player closed any earlier offer
        r.win(w, row.won);
        EXPECT_EQ(r.shown(), row.offered);
        EXPECT_EQ(Variables::indexRate(), row.isRate);
        EXPECT_EQ(eng::Prefs::getInt("isshowrate"), row.isshowrate);
        EXPECT_EQ(eng::Prefs::getInt("isCheckRate"), 0);
        EXPECT_FALSE(r.rate->isOpened);
        EXPECT_FALSE(w.popups->isRaycastDragLevel) << "an offer does not block the level";
    }
    // Wins 3 to 5 belong to the counting phase and leave levelRate alone, so it still holds the
    // level of the first offer.
    EXPECT_EQ(r.rate->levelRate, 2) << "kept from the last check of the first phase";
}

// A damaged store may hold any 32-bit count: the top one is due at once and does not wrap,
// a negative one counts as none.
TEST(RatePopup, StoredCounterExtremesNeitherWrapNorStallTheOffer) {
    const struct {
        int stored;
        bool offered;
        int after;
    } cases[] = {{std::numeric_limits<std::int32_t>::max(), true, 0}, {std::numeric_limits<std::int32_t>::min(), false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        GameWorld w(ratePacing(2, 3));
        // Phase 1 is stored too, since the counter has no say before the first offer. Both values
        // go in before the rig is made, so the popup starts from them.
        eng::Prefs::setInt("isshowrate", 1);
        eng::Prefs::setInt("isRate", c.stored);
        w.buildScene();
        RateRig r(w);
        w.step();
        // Level 5 is past the start level, so only the counter decides. The largest value is
        // already beyond 3 and offers, ending at 0; the smallest is taken as 0, becomes 1 and does
        // not offer.
        r.win(w, 5);
        EXPECT_EQ(r.shown(), c.offered);
        EXPECT_EQ(Variables::indexRate(), c.after);
    }
}

TEST(RatePopup, AfterRatingADueCheckHidesThePanelAndTheChoiceSurvivesARestart) {
    {
        // With every 1, each win after the first offer is due, so a hidden panel later on can only
        // come from the player having rated. The inner scope ends this world before the next one
        // opens the same stored settings.
        GameWorld w(ratePacing(2, 1));
        w.buildScene();
        RateRig r(w);
        w.step();
        r.win(w, 2);
        ASSERT_TRUE(r.shown());
        r.rate->Open(); // as if opened through the base: the rate press must unblock
        r.rate->_OnclickBtnRate();
        w.step();
        EXPECT_FALSE(r.shown());
        EXPECT_FALSE(w.popups->isRaycastDragLevel);
        EXPECT_EQ(eng::Prefs::getInt("isCheckRate"), 1);
        ASSERT_EQ(eng::Device::openedUrls().size(), 1u);
        EXPECT_NE(eng::Device::openedUrls()[0].find("details?id="), std::string::npos) << "the store page";

        r.panel->setActive(true); // still up from somewhere: the due check takes it down
        r.win(w, 3);
        EXPECT_FALSE(r.shown());
        // A due check resets the counter even when the stored choice stops the offer.
        EXPECT_EQ(Variables::indexRate(), 0);
    }
    GameWorld w(ratePacing(2, 1, /*keepPrefs=*/true));
    w.buildScene();
    RateRig r(w);
    // The rig has run no frame yet, so these flags were read from the stored settings as the
    // component was created.
    EXPECT_TRUE(r.rate->isCheckRate);
    EXPECT_TRUE(r.rate->isshowrate);
    for (int won = 4; won <= 6; ++won) {
        r.win(w, won);
        EXPECT_FALSE(r.shown()) << "won " << won;
    }
}

// The scene checks at each press of the next button; after the last level the presses go on
// (coming soon, OK, next again) without a new win, and must not count as wins.
TEST(RatePopup, PressesOfNextCountEachWonLevelOnce) {
    GameWorld w(ratePacing(1, 1));
    w.buildScene();
    w.play->maxLevel = 1; // level 1 is the last: next opens "coming soon"
    RateRig r(w);
    w.step();
    // Each press runs the check first and the move to the next level second. Turned round, the
    // check could see an index that the button had already changed.
    auto pressNext = [&] {
        r.rate->CheckShowRate(); // bound before the move, as in the scene
        w.ui->_OnClickBtnNext();
        w.step();
    };
    w.game->_index = 2; // level 1 won
    pressNext();
    EXPECT_TRUE(r.shown()) << "the start level's win";
    EXPECT_TRUE(w.comingSoon->activeSelf());
    for (int press = 0; press < 3; ++press) {
        SCOPED_TRACE("press " + std::to_string(press));
        // Both panels are closed by hand, so one that is up after the press was opened by that
        // press.
        r.panel->setActive(false);
        w.comingSoon->setActive(false);
        pressNext();
        EXPECT_FALSE(r.shown()) << "no new win, no new offer";
        // The counter alone would not tell: with every 1 a wrongly counted win would offer and
        // also end at 0. The hidden panel above is the check that separates the two.
        EXPECT_EQ(Variables::indexRate(), 0);
    }
    // The same level played again (the developer panel's jump) and won: a win that counts.
    ASSERT_TRUE(w.play->GoToLevel(1));
    w.step();
    // The index returns to the same 2 as at the first win. The offer must come back all the same,
    // so a repeated win cannot be told from a repeated press by the level number alone.
    w.game->_index = 2;
    pressNext();
    EXPECT_TRUE(r.shown());
}

TEST(RatePopup, StartLevelZeroNeverOffers) {
    GameWorld w(ratePacing(0, 1));
    w.buildScene();
    RateRig r(w);
    w.step();
    for (int won = 1; won <= 30; ++won) r.win(w, won);
    EXPECT_FALSE(r.shown());
    EXPECT_FALSE(r.rate->isshowrate);
    EXPECT_EQ(eng::Prefs::getInt("isshowrate"), 0);
    // The counter is first written in the second phase, and a start level of 0 keeps the popup out
    // of it, so the key does not exist even after 30 wins.
    EXPECT_FALSE(eng::Prefs::has("isRate"));
}

TEST(RatePopup, ASecondRatingPopupRemovesItselfAndTheFirstStaysRegistered) {
    GameWorld w(ratePacing(2, 1));
    w.buildScene();
    RateRig first(w);
    RateRig second(w);
    EXPECT_EQ(Popup_Rate::instance.get(), first.rate);
    // The Ref turns empty when its component is destroyed, while the plain pointer in `second`
    // would be left dangling. That makes it the one thing to ask after the frame.
    eng::Ref<Popup_Rate> dup(second.rate);
    w.step();
    EXPECT_FALSE(dup) << "the duplicate's node is gone after the frame";
    EXPECT_EQ(Popup_Rate::instance.get(), first.rate);
}

// The no-internet popup over a built level: holder live, panel hidden, spinner inside the panel.
struct InternetRig {
    Popup_internet* popup = nullptr;
    eng::Node* panel = nullptr;
    eng::Node* loading = nullptr;
    explicit InternetRig(GameWorld& w) {
        panel = &w.scene->createInactiveNode("popup_internet");
        loading = &w.scene->createInactiveNode("loading", panel);
        loading->addComponent<Loading>();
        popup = &w.scene->createNode("internet").addComponent<Popup_internet>();
        popup->Popup = eng::Ref<eng::Node>(panel);
        popup->loading = eng::Ref<eng::Node>(loading);
    }
};

// Presses piece 0 and lets go where it was: whether the level picked it up.
bool levelTakesTouch(GameWorld& w) {
    const glm::vec2 at = glm::vec2(w.level->Puzzles[0].obj->transform().position());
    w.press(at);
    // The flag is read while the pointer is still down. The release afterwards ends the touch, so
    // the next call begins with a fresh press.
    const bool picked = w.level->Puzzles[0].selected;
    w.release(at);
    return picked;
}

struct InternetPopup : ::testing::Test {
    GameWorld w;
    std::unique_ptr<InternetRig> rig;
    // The connection state is set before the rig exists and before the first frame, because the
    // popup decides in that frame whether to open. The override takes 1 for online and 0 for
    // offline.
    void start(bool online) {
        w.buildScene();
        w.buildLevel();
        eng::Device::setOnlineOverride(online ? 1 : 0);
        rig = std::make_unique<InternetRig>(w);
        w.step();
    }
};

TEST_F(InternetPopup, OnlineStartLeavesItClosed) {
    start(true);
    EXPECT_FALSE(rig->panel->activeSelf());
    EXPECT_TRUE(levelTakesTouch(w));
}

TEST_F(InternetPopup, OfflineStartBlocksTheLevelUntilARetryWithConnection) {
    start(false);
    EXPECT_TRUE(rig->panel->activeSelf());
    EXPECT_FALSE(rig->loading->activeSelf()) << "opens with the spinner hidden";
    EXPECT_TRUE(rig->popup->isOpened);
    EXPECT_FALSE(levelTakesTouch(w));

    eng::Device::setOnlineOverride(1);
    // With a connection the retry closes at once, with no frame in between; only an offline retry
    // goes through the spinner and the wait.
    rig->popup->CloseInternet();
    EXPECT_FALSE(rig->panel->activeSelf());
    EXPECT_FALSE(w.popups->isRaycastDragLevel);
    EXPECT_TRUE(levelTakesTouch(w));
}

TEST_F(InternetPopup, OfflineRetryShowsTheSpinnerForATenthThenAppliesTheStateOfThatTime) {
    struct Case {
        const char* name;
        bool onlineByThen;
        bool openAfter;
    };
    // The order matters, as both cases use the same popup: the first leaves it open, which the
    // second needs, and the second closes it.
    const Case cases[] = {{"still offline", false, true}, {"connection back meanwhile", true, false}};
    start(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Device::setOnlineOverride(0);
        rig->popup->CloseInternet();
        EXPECT_TRUE(rig->panel->activeSelf());
        EXPECT_TRUE(rig->loading->activeSelf());
        w.steps(5); // 0.083 s
        EXPECT_TRUE(rig->loading->activeSelf()) << "the check waits a tenth of game time";
        if (c.onlineByThen) eng::Device::setOnlineOverride(1);
        // Seven frames make 0.117 s, past the tenth. The connection was switched after five, so
        // the outcome shows that the state is read at the end of the wait and not at the press.
        w.steps(2);
        EXPECT_EQ(rig->panel->activeSelf(), c.openAfter);
        EXPECT_EQ(w.popups->isRaycastDragLevel, c.openAfter);
        if (c.openAfter) {
            EXPECT_FALSE(rig->loading->activeSelf());
        }
    }
}

TEST(LoadingSpinner, ThreeSecondsAtSixtyFramesTurnsThreeHundredSixtyThreeDegrees) {
    GameWorld w;
    w.buildScene();
    auto& spin = w.scene->createNode("spinner").addComponent<Loading>();
    w.steps(180);
    // Each frame adds 2 + 1/60 degrees, and 180 of them make 363. The sum steps from about 358.97
    // to 360.98 without meeting 360, so Rotation does not wrap, while the node's own angle reads
    // 3.
    EXPECT_NEAR(spin.Rotation, 363.0f, 1e-3f);
    EXPECT_NEAR(spin.transform().eulerAngles().z, 3.0f, 1e-2f);
}

TEST(LoadingSpinner, OnlyAnExactFullTurnWraps) {
    struct Case {
        float before, after;
    };
    const float step = 2.0f + 1.0f / 60.0f;
    // From exactly 360 the value restarts at 0 before the step is added, giving about 2.017. From
    // 361 it simply grows to 363.017, and from 359 to 361.017.
    const Case cases[] = {{360.0f, step}, {361.0f, 361.0f + step}, {359.0f, 359.0f + step}};
    for (const Case& c : cases) {
        GameWorld w;
        w.buildScene();
        auto& spin = w.scene->createNode("spinner").addComponent<Loading>();
        spin.Rotation = c.before;
        w.step();
        EXPECT_NEAR(spin.Rotation, c.after, 1e-4f) << "from " << c.before;
    }
}

// The scene binds the popups' buttons by name; the names and the base's Open/Close must resolve.
TEST(PopupRegistration, ButtonsBoundByNameReachThePopups) {
    eng::ComponentRegistry reg;
    eng::registerEngineComponents(reg);
    snapfit::registerGameComponents(reg);
    // A reference starting with @ goes by a node's id, not its name: "@ip" is the node named
    // internet_panel. A button's target adds the component type and method after the #. The
    // lookups further down go by name instead.
    const char* text = R"({"version": 1, "nodes": [
      {"name": "internet_panel", "id": "ip", "active": false, "children": [{"name": "spin", "id": "spin", "components": [{"type": "Loading"}]}]},
      {"name": "internet", "id": "internet", "components": [{"type": "Popup_internet", "Popup": "@ip", "loading": "@spin"}]},
      {"name": "retry", "id": "retry", "components": [{"type": "Image"}, {"type": "Button", "onClick": ["@internet#Popup_internet.CloseInternet"]}]},
      {"name": "push_panel", "id": "pp", "active": false},
      {"name": "push", "id": "push", "components": [{"type": "Popup_PushGame", "Popup": "@pp"}]},
      {"name": "push_open", "id": "push_open", "components": [{"type": "Image"}, {"type": "Button", "onClick": ["@push#Popup_PushGame.Open"]}]},
      {"name": "rate_panel", "id": "rp", "active": false},
      {"name": "rate", "id": "rate", "components": [{"type": "Popup_Rate", "Popup": "@rp"}]},
      {"name": "rate_btn", "id": "rate_btn", "components": [{"type": "Image"}, {"type": "Button", "onClick": ["@rate#Popup_Rate._OnclickBtnRate"]}]}
    ]})";
    std::string err;
    auto t = eng::parseTemplate(text, "popups.json", err, reg);
    ASSERT_TRUE(t) << err;

    GameWorld w(ratePacing(2, 1));
    w.buildScene();
    eng::Device::setOnlineOverride(0);
    eng::instantiateAll(*t, *w.scene);
    w.step();
    auto find = [&](const char* n) { return w.scene->findNode(n); };
    // Invokes the button's handlers directly, without a pointer or hit test, so a failure here
    // points at the binding and not at the input path.
    auto click = [&](const char* n) { find(n)->getComponent<eng::Button>()->onClick.invoke(); };
    ASSERT_TRUE(find("internet_panel")->activeSelf()) << "offline at the first frame";

    click("retry");
    EXPECT_TRUE(find("spin")->activeSelf());
    eng::Device::setOnlineOverride(1);
    w.steps(7);
    EXPECT_FALSE(find("internet_panel")->activeSelf());

    click("push_open");
    EXPECT_TRUE(find("push_panel")->activeSelf());
    // One flag serves the popups together. The push popup's Open raises it here, and the rate
    // press below lowers it although the rating popup was not opened.
    EXPECT_TRUE(w.popups->isRaycastDragLevel);

    click("rate_btn");
    EXPECT_EQ(eng::Prefs::getInt("isCheckRate"), 1);
    EXPECT_FALSE(w.popups->isRaycastDragLevel) << "the rate press closes through the base";
}

} // namespace
