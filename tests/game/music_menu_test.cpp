/*
 * Runs the music player and the settings menu inside a full game world, frame by frame. The music
 * tests wire five very short clips to a player, then step and watch which source plays while the
 * mute switch and its stored value change. The menu tests build a canvas by code and open the menu
 * by real presses or by direct calls. They check positions, fades, turns and clicks, either at
 * once or after enough frames for the tweens to end. In both halves objects are wired while
 * inactive and activated last, so that no component wakes half set up.
 */
#include "GameWorld.hpp"
#include "audio/Music.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "ui/SettingUI.hpp"

#include <optional>

using namespace snapfit::test;

namespace {

// ---- Music: five tracks in turn on the virtual audio clock ----

// Tracks of 0.1 s: six frames each at 60 Hz, so a whole round fits in a short run.
struct MusicRun : ::testing::Test {
    // Empty until build() runs, so each test can pick the stored mute value before the player
    // exists.
    std::optional<GameWorld> w;
    sm::Music* music = nullptr;
    std::array<eng::AudioSource*, 5> sources{};

    // Pass nullopt to leave the mute key unset, 0 for music on and 1 for muted. The value has to
    // be in the store before the player's first frame, which acts on it.
    void build(std::optional<int> stored) {
        w.emplace();
        if (stored) eng::Prefs::setInt("isMutedMusic", *stored);
        w->buildScene();
        // Created inactive and switched on at the end of this method, so the player does not wake
        // before its clips and sources are in place.
        eng::Node& n = w->scene->createInactiveNode("music");
        music = &n.addComponent<sm::Music>();
        std::shared_ptr<const eng::AudioClip>* clips[] = {&music->clip1, &music->clip2, &music->clip3, &music->clip4,
                                                         &music->clip5};
        eng::Ref<eng::AudioSource>* refs[] = {&music->_audio1, &music->_audio2, &music->_audio3, &music->_audio4,
                                              &music->_audio5};
        for (std::size_t k = 0; k < 5; ++k) {
            sources[k] = &w->scene->createNode("track" + std::to_string(k + 1), &n).addComponent<eng::AudioSource>();
            *refs[k] = eng::Ref<eng::AudioSource>(sources[k]);
            *clips[k] = testClip("track" + std::to_string(k + 1), 0.1);
        }
        n.setActive(true);
    }
    // The track (1 to 5) whose source plays now, 0 for none; fails on two at once.
    int playing() const {
        // Looks at all five sources instead of stopping at the first hit, because finding a second
        // one is a failure in itself.
        int found = 0;
        for (std::size_t k = 0; k < 5; ++k)
            if (sources[k]->isPlaying()) {
                EXPECT_EQ(found, 0) << "two tracks at once";
                found = static_cast<int>(k) + 1;
            }
        return found;
    }
    // Steps until the playing track differs from `from` (at most `limit` frames); returns it.
    int nextTrack(int from, int limit = 20) {
        // Silent frames are skipped, so a short gap between tracks does not count as a change. If
        // the limit runs out, the result is `from` or 0, and the caller's comparison fails instead
        // of the test hanging.
        for (int i = 0; i < limit; ++i) {
            w->step();
            const int now = playing();
            if (now != 0 && now != from) return now;
        }
        return playing();
    }
};

TEST_F(MusicRun, EmptyStorePlaysTheFiveTracksInTurnAndLoops) {
    build(std::nullopt);
    w->step();
    ASSERT_TRUE(eng::Prefs::has("isMutedMusic")) << "the empty store gets its 0 on the first frame";
    EXPECT_EQ(eng::Prefs::getInt("isMutedMusic"), 0);
    EXPECT_EQ(playing(), 1) << "track 1 starts at once";
    // While track 1 plays indexClip is already 1, the zero-based index of the track to come.
    // During track 5 it has wrapped to 0.
    EXPECT_EQ(music->indexClip, 1);
    std::vector<int> order{1};
    // Six changes are enough to pass the wrap from track 5 to 1 and see the order continue with 2.
    for (int i = 0; i < 6; ++i) order.push_back(nextTrack(order.back()));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 1, 2}));
    // The run ended on track 2, so source 1 has lost its clip and source 2 holds its own.
    EXPECT_EQ(sources[0]->clip, nullptr) << "starting a track clears the clips of the other four";
    EXPECT_EQ(sources[1]->clip, music->clip2);
}

TEST_F(MusicRun, GapBetweenTracksIsAtMostOneFrame) {
    build(0);
    w->step();
    int silent = 0, worst = 0, last = playing();
    for (int i = 0; i < 40; ++i) {
        w->step();
        const int now = playing();
        // Length of the current run of silent frames, reset by any frame with sound. `worst` keeps
        // the longest run.
        silent = now == 0 ? silent + 1 : 0;
        worst = std::max(worst, silent);
        if (now) last = now;
    }
    EXPECT_LE(worst, 1);
    // Needed beside the gap check: a player that repeated track 1 forever would have no gaps
    // either.
    EXPECT_NE(last, 1) << "the sequence moved on";
}

struct ResumeCase {
    int offDuring;   // the track playing when the switch goes off
    int indexAfter;  // indexClip once it is on again
    int following;   // the track that comes after it
};

class MusicSwitch : public MusicRun, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(MusicSwitch, OffPausesAndOnRestartsTheSameTrack) {
    const ResumeCase c = GetParam();
    build(0);
    w->step();
    int now = 1;
    while (now != c.offDuring) now = nextTrack(now);
    // One more frame, so the switch goes off with the track under way and not in the frame it was
    // first seen playing.
    w->step();
    music->_OnclickBtnMusic();
    EXPECT_TRUE(music->isMutedMusic);
    EXPECT_EQ(eng::Prefs::getInt("isMutedMusic"), 1);
    EXPECT_TRUE(sources[static_cast<std::size_t>(c.offDuring - 1)]->isPaused());
    // 30 frames are 0.5 s, five times the length of a clip. If the pause were taken for the end of
    // the track, the next one would have started by now.
    w->steps(30); // well past the end of any track: nothing moves on while off
    EXPECT_EQ(playing(), 0);
    // Keeps the zero-based index of the paused track, one less than its number. For track 5 it is
    // 4 while indexClip is 0, so the way back cannot rely on indexClip alone.
    EXPECT_EQ(music->indexHitory, c.offDuring - 1);
    music->_OnclickBtnMusic();
    EXPECT_EQ(eng::Prefs::getInt("isMutedMusic"), 0);
    // Checked without a step in between: the switch itself starts the sound, not the next frame.
    EXPECT_EQ(playing(), c.offDuring) << "on its own source";
    EXPECT_EQ(music->indexClip, c.indexAfter);
    EXPECT_EQ(nextTrack(c.offDuring), c.following);
}

// A track in the middle, the last one, where the next index wraps to 0 and track 1 follows, and
// the first one.
INSTANTIATE_TEST_SUITE_P(Tracks, MusicSwitch,
                         ::testing::Values(ResumeCase{3, 3, 4}, ResumeCase{5, 0, 1}, ResumeCase{1, 1, 2}));

TEST_F(MusicRun, StartMutedStaysSilentUntilSwitchedOn) {
    build(1);
    w->step();
    EXPECT_TRUE(music->isMutedMusic);
    // 40 frames outlast several clips, so a player that merely started late would be caught too.
    for (int i = 0; i < 40; ++i) {
        w->step();
        ASSERT_EQ(playing(), 0) << "frame " << i;
    }
    music->_OnclickBtnMusic();
    // With nothing played before, switching on begins with track 1, and the sequence then goes on
    // as usual.
    EXPECT_EQ(playing(), 1);
    EXPECT_EQ(nextTrack(1), 2);
}

TEST_F(MusicRun, IconsFollowTheSwitchAndADuplicateGoes) {
    build(1);
    eng::Node& icons = w->scene->createNode("icons");
    auto& on = w->scene->createNode("on", &icons).addComponent<eng::Image>();
    auto& off = w->scene->createNode("off", &icons).addComponent<eng::Image>();
    // The icons are attached after build() has activated the player but before its first frame,
    // which is when they must take on the stored muted state.
    music->MusicOn = eng::Ref<eng::Image>(&on);
    music->MusicOff = eng::Ref<eng::Image>(&off);
    eng::Node& second = w->scene->createNode("music2");
    second.addComponent<sm::Music>();
    // One frame settles both matters: the icons show the muted state and the second player is
    // gone, while the first stays the shared instance.
    w->step();
    EXPECT_EQ(sm::Music::instanceMusic.get(), music);
    EXPECT_FALSE(w->scene->findNode("music2")) << "a second player removes its own object";
    EXPECT_FALSE(on.enabled());
    EXPECT_TRUE(off.enabled());
    music->_OnclickBtnMusic();
    EXPECT_TRUE(on.enabled());
    EXPECT_FALSE(off.enabled());
    EXPECT_TRUE(on.node().activeSelf() && off.node().activeSelf()) << "only the drawing switches";
}

// ---- Settings menu: slots in canvas units, whatever the screen ----

namespace pui = Ovrin::GameMng::GameUICtr::PlayUIMng;

struct Menu {
    eng::Node* canvas = nullptr;
    eng::Node* menu = nullptr;
    eng::Node* button = nullptr;
    pui::SettingUI* ui = nullptr;
    std::vector<pui::SettingItemUI*> items;
    std::vector<int> clicks; // presses that reached each item's button
};

// A canvas like the play screen's (1080 x 1920 reference, matching width) with the
// settings button in the top right and a menu object of one anchor and `n` items;
// item k has k + 1 images.
Menu buildMenu(GameWorld& w, int n) {
    Menu m;
    eng::Scene& s = *w.scene;
    // Kept inactive until everything below is connected, since SettingUI counts and places the
    // items when it starts.
    m.canvas = &s.createInactiveNode("MenuCanvas");
    m.canvas->addComponent<eng::Canvas>();
    m.canvas->addComponent<eng::CanvasScaler>();
    auto rect = [](eng::Node& node, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
        auto& r = node.addComponent<eng::RectTransform>();
        r.anchorMin = r.anchorMax = anchor;
        r.anchoredPosition = pos;
        r.sizeDelta = size;
    };
    m.menu = &s.createNode("settings_menu", m.canvas);
    // Same anchor and offset as the settings button further down, so items at the menu's centre
    // lie exactly on the button while collapsed.
    rect(*m.menu, {1, 1}, {-110, -110}, {10, 10});
    // The menu's first child is not an item. The item count must leave it out, so four items give
    // 4 and a menu with this child alone gives 0.
    rect(s.createNode("anchor", m.menu), {0.5f, 0.5f}, {0, 0}, {10, 10});
    m.clicks.assign(static_cast<std::size_t>(n), 0);
    for (int k = 0; k < n; ++k) {
        eng::Node& item = s.createNode("item" + std::to_string(k), m.menu);
        rect(item, {0.5f, 0.5f}, {0, 0}, {130, 130});
        auto& itemUi = item.addComponent<pui::SettingItemUI>();
        // The number of images differs from item to item, so a fade that handled only the first
        // image of each would be noticed.
        for (int i = 0; i <= k; ++i) {
            eng::Node& img = s.createNode("img" + std::to_string(i), &item);
            rect(img, {0.5f, 0.5f}, {0, 0}, {130, 130});
            itemUi.img.emplace_back(&img.addComponent<eng::Image>());
        }
        eng::Node& name = s.createNode("name", &item);
        itemUi.txt.emplace_back(&name.addComponent<eng::Text>());
        auto& b = item.addComponent<eng::Button>();
        item.addComponent<eng::Image>();
        b.onClick.addListener([&m, k] { ++m.clicks[static_cast<std::size_t>(k)]; });
        m.items.push_back(&itemUi);
    }
    m.button = &s.createNode("btn_setting", m.canvas);
    rect(*m.button, {1, 1}, {-110, -110}, {150, 150});
    m.button->addComponent<eng::Image>();
    m.button->addComponent<eng::Button>();
    m.ui = &m.button->addComponent<pui::SettingUI>();
    // Each slot lies one spacing further than the last, counted from the button: -165, -330, -495
    // and -660 for four items. With items 130 high, 35 units stay free between neighbours.
    m.ui->spacing = {0, -165};
    m.ui->BtnsettingUI = eng::Ref<eng::Node>(m.button);
    m.ui->ObjSettingUI = eng::Ref<eng::Node>(m.menu);
    m.canvas->setActive(true);
    return m;
}

// The item's position in canvas units relative to the settings button.
glm::vec2 fromButton(const Menu& m, const pui::SettingItemUI& item) {
    // Transform positions are in screen pixels. Dividing by the canvas scale gives the same
    // numbers on every screen: at 540 wide the scale is 0.5, so 82.5 pixels are 165 units.
    const float k = m.canvas->getComponent<eng::Canvas>()->scaleFactor();
    return (glm::vec2(item.transform().position()) - glm::vec2(m.button->transform().position())) / k;
}

// Press and release fall in separate frames, each followed by a step, so the UI sees the button go
// down and then come up.
void click(GameWorld& w, glm::vec2 pixel) {
    w.tracker.move(pixel);
    w.tracker.press(pixel);
    w.step();
    w.tracker.release(pixel);
    w.step();
}

class MenuOnScreen : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(MenuOnScreen, SlotsAreSpacingsInCanvasUnitsAndEachItemTakesItsPress) {
    GameWorld w;
    // Set before the scene is built, so the canvases are laid out for this size from their first
    // frame.
    eng::Screen::setSize(GetParam().x, GetParam().y);
    w.buildScene();
    Menu m = buildMenu(w, 4);
    w.step();
    ASSERT_EQ(m.ui->itemcount, 4);
    for (auto* item : m.items) {
        EXPECT_FALSE(item->node().activeSelf());
        EXPECT_NEAR(glm::length(fromButton(m, *item)), 0.0f, 1e-3f) << "collapsed onto the button";
    }
    click(w, glm::vec2(m.button->transform().position()));
    w.steps(40); // every tween done
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec2 d = fromButton(m, *m.items[i]);
        EXPECT_NEAR(d.x, 0.0f, 1e-2f);
        EXPECT_NEAR(d.y, -165.0f * static_cast<float>(i + 1), 1e-2f) << "item " << i << " at " << GetParam().x;
        click(w, glm::vec2(m.items[i]->transform().position()));
    }
    // One press each, with none lost and none landing on a neighbour. The menu is still expanded
    // afterwards, because pressing an item does not close it.
    EXPECT_EQ(m.clicks, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_TRUE(m.ui->isExpanded);
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuOnScreen,
                         ::testing::Values(glm::ivec2{540, 960}, glm::ivec2{1080, 1920}, glm::ivec2{1080, 2400},
                                           glm::ivec2{1536, 2048}));

TEST(SettingMenu, FirstPressFadesEveryImageInFromTransparent) {
    GameWorld w;
    w.buildScene();
    Menu m = buildMenu(w, 3);
    w.step();
    // Called directly and checked with no frame in between, so the alphas seen are the starting
    // values, before any tween has moved them.
    m.ui->ToggleMenu();
    for (auto* item : m.items) {
        EXPECT_TRUE(item->node().activeSelf());
        for (auto& img : item->img) EXPECT_FLOAT_EQ(img->alpha(), 0.0f);
        for (auto& txt : item->txt) EXPECT_FLOAT_EQ(txt->alpha(), 0.0f) << "the name fades with its pill";
    }
    // The fade time in frames at 60 per second, plus two because the cast cuts off any fraction.
    w.steps(static_cast<int>(m.ui->expandFadeDuration * 60.0f) + 2);
    for (auto* item : m.items) {
        // Without this an item with an empty image list would pass, since the loop below would
        // check nothing.
        ASSERT_FALSE(item->img.empty());
        for (auto& img : item->img) EXPECT_FLOAT_EQ(img->alpha(), 1.0f) << item->node().name();
        for (auto& txt : item->txt) EXPECT_FLOAT_EQ(txt->alpha(), 1.0f) << item->node().name();
    }
}

// The second press comes one frame after the first, while the opening tweens still run. The 40
// frames outlast them, so an item switched back on by a tween's end would be caught in that very
// frame.
TEST(SettingMenu, TwoQuickPressesLeaveItCollapsedWhateverTheTweensDo) {
    GameWorld w;
    w.buildScene();
    Menu m = buildMenu(w, 4);
    w.step();
    m.ui->ToggleMenu();
    w.step();
    m.ui->ToggleMenu();
    EXPECT_FALSE(m.ui->isExpanded);
    for (int f = 0; f < 40; ++f) {
        w.step();
        for (auto* item : m.items) ASSERT_FALSE(item->node().activeSelf()) << "frame " << f;
    }
    // Where the hidden items rest is the tweens' business: the next press places them anew.
}

TEST(SettingMenu, EachPressClicksWhenSoundIsOnAndRestartsTheHalfTurn) {
    GameWorld w;
    w.buildScene();
    Menu m = buildMenu(w, 1);
    w.step();
    auto* audio = eng::VirtualAudioBackend::active();
    ASSERT_NE(audio, nullptr);
    m.ui->ToggleMenu();
    EXPECT_EQ(audio->playCount("click"), 1);
    // 60 frames are one second, enough for the half turn to finish.
    w.steps(60);
    EXPECT_NEAR(m.button->transform().eulerAngles().z, 180.0f, 1e-2f);
    w.sound->_OnclickBtnSound(); // sound off
    // Read after the sound was switched off, so a click played by the sound button itself would
    // not disturb the comparison.
    const int before = audio->playCount("click");
    m.ui->ToggleMenu();
    EXPECT_EQ(audio->playCount("click"), before);
    EXPECT_NEAR(m.button->transform().eulerAngles().z, 0.0f, 1e-2f) << "snapped back to 0 at once";
    w.steps(60);
    // The second press ends at 180 again and not at 360, because each turn starts from 0. It runs
    // with the sound off too.
    EXPECT_NEAR(m.button->transform().eulerAngles().z, 180.0f, 1e-2f);
}

// An empty menu must take both presses without an item to move, and still keep track of its state:
// open after the first, closed after the second.
TEST(SettingMenu, AMenuWithOnlyItsAnchorHasNoItems) {
    GameWorld w;
    w.buildScene();
    Menu m = buildMenu(w, 0);
    w.step();
    EXPECT_EQ(m.ui->itemcount, 0);
    m.ui->ToggleMenu();
    m.ui->ToggleMenu();
    EXPECT_FALSE(m.ui->isExpanded);
}

} // namespace
