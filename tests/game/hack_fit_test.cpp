// The developer level-jump panel and the canvas screen fitting.
#include "GameWorld.hpp"
#include "engine/platform/DebugConsole.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/InputField.hpp"
#include "wiring/GameComponents.hpp"
#include "ui/Hack.hpp"
#include "game/LevelList.hpp"
#include "ui/FixResolutionCanvas.hpp"

#include <algorithm>

using namespace snapfit::test;

namespace {

using gc::Hack;

// Returns null when no level is loaded and also when more than one is, so an old level left beside
// the new one fails a test just as an empty parent does.
eng::Node* onlyLevel(GameWorld& w) {
    return w.levelParent->childCount() == 1 ? w.levelParent->child(0) : nullptr;
}

// The game's scene with the hidden spot, its panel, the console object and the number field.
struct HackWorld {
    // Holds the scene that the pointers below point into, so they are valid only as long as this
    // world is.
    GameWorld w;
    Hack* hack = nullptr;
    eng::Node* panel = nullptr;
    eng::Node* console = nullptr;
    eng::InputField* field = nullptr;
    const glm::vec2 spot{2.0f, 3.0f};

    // With reached above 0 the stored level is written before the scene is built, so the world
    // comes up on that level. With the default 0 the store is left as the world made it.
    explicit HackWorld(int reached = 0) {
        if (reached > 0) eng::Prefs::setInt("ReachedLevel", reached);
        w.buildScene(8);
        // Makes 7 the highest number the panel accepts, whichever templates exist: 8 is refused
        // for its size, while 5 passes the range check and fails only when its template is sought.
        w.play->maxLevel = 7;
        eng::Scene& s = *w.scene;
        // Starts inactive, so that open() turning true can only come from the taps.
        panel = &s.createInactiveNode("hack_panel");
        field = &s.createNode("hack_field", panel).addComponent<eng::InputField>();
        console = &s.createInactiveNode("reporter");
        eng::Node& pos = s.createNode("hack_pos");
        pos.transform().setPosition(spot);
        eng::Node& other = s.createNode("other_collider"); // a touch that begins here is not on the spot
        other.transform().setPosition(glm::vec2(-2.0f, -1.0f));
        other.addComponent<eng::BoxCollider2D>();
        eng::Node& node = s.createNode("hack"); // at the origin until its first frame
        node.setTag("hack");
        node.addComponent<eng::BoxCollider2D>();
        hack = &node.addComponent<Hack>();
        hack->inputtext = eng::Ref<eng::InputField>(field);
        hack->Poppup = eng::Ref<eng::Node>(panel);
        hack->Repoter = eng::Ref<eng::Node>(console);
        hack->PosHack = eng::Ref<eng::Node>(&pos);
        // The first frame moves the spot from the origin to hack_pos. Without it the collider
        // would still be at (0, 0) and taps at `spot` would miss.
        w.step();
    }
    // One whole touch that begins and ends at the same point, in world coordinates like those
    // given to the nodes.
    void tap(glm::vec2 at) {
        w.press(at);
        w.release(at);
    }
    bool open() const { return panel->activeSelf(); }
};

// The table spells out one full cycle and the start of the next. Taps 1 and 2 do nothing, tap 3
// opens, taps 4 to 6 leave the panel open, and tap 7 closes it and resets the count. Taps 8 and 9
// are then the first two of a new round and tap 10, its third, opens the panel again.
TEST(Hack, ThirdTapOpensSeventhClosesAndTheCountStartsAgain) {
    HackWorld h;
    const bool openAfter[] = {false, false, true, true, true, true, false, false, false, true};
    for (int i = 0; i < 10; ++i) {
        h.tap(h.spot);
        EXPECT_EQ(h.open(), openAfter[i]) << "after tap " << i + 1;
    }
}

TEST(Hack, OnlyTouchesThatBeginOnTheSpotCount) {
    HackWorld h;
    // Four drags end on the spot. If the release counted instead of the press, they would already
    // be past the three needed to open the panel.
    for (int i = 0; i < 4; ++i) {
        h.w.press({-2.0f, -1.0f}); // on the other collider
        h.w.moveTo(h.spot);
        h.w.release(h.spot);
    }
    h.tap({0.0f, 0.0f}); // where the spot was before its first frame moved it
    // This is the check that catches a partial count. One stray count would go unseen below,
    // because the panel is open after four taps as well as after three.
    EXPECT_EQ(h.hack->indexHack, 0);
    EXPECT_FALSE(h.open());
    h.tap(h.spot);
    h.tap(h.spot);
    h.tap(h.spot);
    EXPECT_TRUE(h.open());
}

// The level stored before the jump, the text typed into the field, and the level that must be
// loaded, stored and shown afterwards.
struct JumpCase {
    int reached;
    const char* typed;
    int level;
};

// The typed text may carry spaces around the number or a leading plus. The jump sets the stored
// level outright instead of only raising it: from 7, typing 2 leaves 2 in the store.
TEST(Hack, JumpLoadsStoresAndLabelsTheTypedLevel) {
    const JumpCase cases[] = {
        {1, "7", 7},   // the last level
        {7, " 2 ", 2}, // below the reached one: the lower level is stored
        {2, "+1", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        HackWorld h(c.reached);
        for (int i = 0; i < 3; ++i) h.tap(h.spot);
        // Puts the screen into the state after a win, with the win widgets shown and the hint
        // disarmed. The checks below then prove that the jump undoes this, rather than finding
        // values that were never changed.
        h.w.play->ShowWinWidgets();
        h.w.ui->isRewardHint = false;
        h.field->setText(c.typed);
        h.hack->_OnclikCheckHack();
        h.w.step();
        // Checked after a frame, by which time the old level must be gone: onlyLevel gives null
        // while two are present.
        ASSERT_NE(onlyLevel(h.w), nullptr);
        EXPECT_EQ(onlyLevel(h.w)->name(), "lv" + std::to_string(c.level));
        EXPECT_EQ(eng::Prefs::getInt("ReachedLevel"), c.level);
        EXPECT_EQ(h.w.game->_index, c.level);
        EXPECT_EQ(h.w.game->currentTerm, "q_lv" + std::to_string(c.level));
        EXPECT_EQ(h.w.txtLevel->text, "Level " + std::to_string(c.level));
        EXPECT_FALSE(h.w.btnNext->node().activeSelf());
        EXPECT_FALSE(h.w.imgWin->node().activeSelf());
        EXPECT_TRUE(h.w.ui->isRewardHint);
        EXPECT_TRUE(h.open()) << "the panel stays open after a jump";
    }
}

// The levels are the templates that exist: one added while the game runs is reachable by
// next, by --level's check and by the panel; removing the last one shrinks the range again.
TEST(LevelRange, FollowsTheTemplatesThatExist) {
    HackWorld h;
    // With 0 here the range comes from the template files: MaxLevel() gives 3 as soon as lv3.json
    // exists. The 7 set by HackWorld would hide that.
    h.w.play->maxLevel = 0; // as the game's scene leaves it
    // The test adds and removes level files, so it works on a copy of the game data and leaves the
    // real folder untouched.
    const std::filesystem::path data = freshFolder("levels");
    std::filesystem::copy(dataDir() + "/game", data, std::filesystem::copy_options::recursive);
    const std::filesystem::path folder = data / "resources" / "level";
    // With lv7 gone the highest level is 2, which makes 3 the next free number for the level added
    // below.
    std::filesystem::remove(folder / "lv7.json");
    eng::Assets::setRoot(data.string());
    // Drops templates already parsed from the previous root, so that levels are read from the copy
    // from here on.
    eng::TemplateCache::clear();
    // Types a number and calls the panel's handler directly, then runs a frame so that the outcome
    // can be checked. It reports nothing itself, since some callers expect the jump to be refused.
    auto jump = [&h](int n) {
        for (int i = 0; i < 3; ++i) h.tap(h.spot);
        h.field->setText(std::to_string(n));
        h.hack->_OnclikCheckHack();
        h.w.step();
    };
    // Imitates a win by raising the index by one, then presses next. From level 2 the index
    // becomes 3, and next either loads level 3 or, if there is no such template, shows the coming
    // soon object.
    auto winThenNext = [&h] {
        h.w.game->_index += 1; // as a win leaves it
        h.w.play->ShowWinWidgets();
        h.w.ui->_OnClickBtnNext();
        h.w.step();
    };

    EXPECT_EQ(snapfit::lastLevel(), 2);
    EXPECT_FALSE(snapfit::startAtLevel(3));
    EXPECT_EQ(eng::Prefs::getInt("ReachedLevel"), 1) << "a refused --level stores nothing";
    jump(3);
    EXPECT_EQ(h.w.game->_index, 1) << "the panel refuses a level past the last";

    // The new file counts at once, although the template cache is not cleared again. The range
    // must therefore be looked up when asked for and not remembered from the start.
    std::filesystem::copy_file(folder / "lv2.json", folder / "lv3.json");
    EXPECT_EQ(snapfit::lastLevel(), 3);
    EXPECT_EQ(h.w.play->MaxLevel(), 3);
    jump(2);
    ASSERT_EQ(h.w.game->_index, 2);
    winThenNext();
    EXPECT_EQ(h.w.game->_index, 3);
    EXPECT_EQ(eng::Prefs::getInt("ReachedLevel"), 3) << "next reaches the added level";
    EXPECT_FALSE(h.w.comingSoon->activeSelf());
    // Goes away from level 3 first. Otherwise the index would still be 3 from the press on next,
    // and the jump below would prove nothing.
    jump(1);
    jump(3);
    EXPECT_EQ(h.w.game->_index, 3) << "and so does the panel";
    EXPECT_TRUE(snapfit::startAtLevel(3));

    // Level 3 is the current and the stored level at this moment. The jump to 2 below brings both
    // back into the shrunken range before the win is imitated.
    std::filesystem::remove(folder / "lv3.json");
    EXPECT_EQ(snapfit::lastLevel(), 2);
    jump(2);
    winThenNext();
    EXPECT_TRUE(h.w.comingSoon->activeSelf()) << "after the last level, coming soon";
    EXPECT_EQ(eng::Prefs::getInt("ReachedLevel"), 2);
    // The index is 3 already from the imitated win, so it cannot show whether the jump was
    // refused. The stored level can: it would turn to 3 if the jump went through.
    jump(3);
    EXPECT_EQ(h.w.game->_index, 3) << "the win's count stays; no level 3 is loaded";
    EXPECT_EQ(eng::Prefs::getInt("ReachedLevel"), 2);
    EXPECT_FALSE(snapfit::startAtLevel(3));
}

// Each refused text must leave the live level, the stored progress, the index, the term, the label
// and the hint flag as they were. The handler therefore has to finish its checks, the template
// lookup included, before it changes anything.
TEST(Hack, TextThatNamesNoLoadableLevelChangesNothing) {
    struct Case {
        const char* typed;
        const char* logged; // the one line it leaves, or null for none expected
    };
    // 99999999999 has only digits but exceeds a 32-bit int, whose largest value is 2147483647. It
    // must be rejected as no number instead of wrapping to some level. For 8 no message is
    // demanded, and none is forbidden either.
    const Case cases[] = {
        {"8", nullptr}, // above maxLevel
        {"abc", "is not a level number"},
        {"", "is not a level number"},
        {"3.5", "is not a level number"},
        {"99999999999", "is not a level number"},
        {"0", "below the first level"},
        {"-2", "below the first level"},
        {"5", "did not load"}, // within range, but no template: progress must not point at it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        HackWorld h(2);
        // Kept to compare the node itself and not just its name: reloading the same level would
        // give the same name on a different node.
        eng::Node* live = onlyLevel(h.w);
        ASSERT_NE(live, nullptr);
        const std::string label = h.w.txtLevel->text;
        const std::string term = h.w.game->currentTerm;
        h.w.ui->isRewardHint = false; // the level on screen is won: no hint to buy
        h.field->setText(c.typed);
        // Empties the log after the world is built, so that the lines found below come from the
        // jump and the frame after it.
        eng::Log::clearRing();
        h.hack->_OnclikCheckHack();
        h.w.step();
        EXPECT_EQ(onlyLevel(h.w), live);
        EXPECT_EQ(eng::Prefs::getInt("ReachedLevel"), 2);
        EXPECT_EQ(h.w.game->_index, 2);
        EXPECT_EQ(h.w.game->currentTerm, term);
        EXPECT_EQ(h.w.txtLevel->text, label);
        EXPECT_FALSE(h.w.ui->isRewardHint) << "the hint button stays disarmed";
        if (c.logged) {
            EXPECT_TRUE(eng::Log::contains(c.logged));
            // A number below 1 must stop at the range check. Had it gone on to look for a
            // template, a second line saying that the level did not load would follow.
            if (std::string_view(c.logged) == "below the first level") {
                // Settings the test world leaves out are noted once when first read; not the jump's.
                const auto lines = std::count_if(eng::Log::ring().begin(), eng::Log::ring().end(),
                                                 [](const std::string& l) { return l.rfind("config: ", 0) != 0; });
                EXPECT_EQ(lines, 1) << "one line and nothing else";
            }
        }
    }
}

TEST(Hack, ConsoleButtonShowsTheConsoleAndItsObject) {
    HackWorld h;
    // The console's shown state is global, not part of the scene. It is hidden first so that the
    // handler alone can account for it being shown, and hidden again at the end so that later
    // tests do not inherit it.
    eng::DebugConsole::hide();
    h.hack->_OnclickRepoter();
    EXPECT_TRUE(h.console->activeSelf());
    EXPECT_TRUE(eng::DebugConsole::isShown());
    eng::DebugConsole::hide();
}

// ---- Screen fitting ---------------------------------------------------------------------

const eng::ComponentRegistry& fitRegistry() {
    static eng::ComponentRegistry reg;
    static bool done = false;
    if (!done) {
        eng::registerEngineComponents(reg);
        snapfit::registerGameComponents(reg);
        done = true;
    }
    return reg;
}

// Width, height and the scaler match of one screen template, in the order the tests list them.
struct Tpl {
    float w, h, match;
};

// A canvas from a template, as the editor sets it up, on a screen of the given size.
struct FitWorld {
    eng::Scene scene;
    eng::CanvasScaler* scaler = nullptr;
    FixResolutionCanvas* fit = nullptr;

    // The component chooses its template while the canvas is instantiated, before any scene step.
    // The screen size must therefore be set first, and the log emptied so that choices() counts
    // this canvas alone.
    FitWorld(int sw, int sh, std::vector<Tpl> templates, float startMatch = 0.5f, bool debug = true) {
        eng::Log::clearRing();
        eng::Screen::setSize(sw, sh);
        nlohmann::json list = nlohmann::json::array();
        for (const auto& t : templates) list.push_back({{"screenWidth", t.w}, {"screenHeight", t.h}, {"canvasScalerMatch", t.match}});
        const nlohmann::json doc = {
            {"version", 1},
            {"root",
             {{"name", "Canvas"},
              {"components",
               {{{"type", "CanvasScaler"}, {"matchWidthOrHeight", startMatch}},
                {{"type", "FixResolutionCanvas"}, {"isDebug", debug}, {"screenTemplates", list}}}}}}};
        std::string err;
        auto t = eng::parseTemplate(doc.dump(), "fit.json", err, fitRegistry());
        EXPECT_TRUE(t) << err;
        // After a failed parse `fit` and `scaler` stay null, which is why the tests assert on
        // `fit` before they use either.
        if (!t) return;
        eng::Ref<eng::Node> root = eng::instantiate(*t, scene);
        scaler = root->getComponent<eng::CanvasScaler>();
        fit = root->getComponent<FixResolutionCanvas>();
    }
    // The screen size is global, so it is put back for whatever test runs next.
    ~FitWorld() { eng::Screen::setSize(1080, 1920); }
    // Counts the choices by their log lines. It works only with isDebug on: with it off the choice
    // is still made but the result is 0.
    std::size_t choices() const {
        std::size_t n = 0;
        for (const auto& line : eng::Log::ring()) n += line.starts_with("ResolutionFactor selected: ") ? 1 : 0;
        return n;
    }
};

// Whole numbers appear without a decimal point and fractions with no trailing zeros, so 1080 stays
// 1080 and 1080.5 keeps its one digit.
TEST(ScreenTemplate, NameWritesSidesInShortestFloatText) {
    const std::pair<ScreenTemplate, const char*> cases[] = {
        {{1080, 2340, 1}, "Screen 1080/2340"},
        {{1080.5f, 1920, 0}, "Screen 1080.5/1920"},
        {{0.25f, 3, 0}, "Screen 0.25/3"},
    };
    for (const auto& [t, name] : cases) EXPECT_EQ(t.Name(), name);
}

// Aspect is width over height. For 1080 x 2160 it is 0.5, about 0.038 from 1080/2340 (0.462) and
// 0.0625 from 1080/1920 (0.5625), so the first wins. A screen wider than all templates takes none:
// the match stays and the log names the screen's own size.
TEST(FixResolutionCanvas, ChoosesTheTemplateNearestInAspect) {
    const std::vector<Tpl> tall{{1080, 2340, 1}, {1080, 1920, 0}};
    const std::vector<Tpl> tallReversed{{1080, 1920, 0}, {1080, 2340, 1}};
    // These aspects and their midpoint 0.625, which is 1250/2000, are exact in binary floating
    // point. The tie is therefore a true tie and not the outcome of rounding, and 1249/2000 =
    // 0.6245 falls just below it.
    const std::vector<Tpl> dyadic{{1500, 2000, 0.75f}, {1000, 2000, 0.25f}}; // aspects 3/4 and 1/2
    struct Case {
        const char* what;
        int w, h;
        std::vector<Tpl> templates;
        float match;
        const char* line;
    };
    const Case cases[] = {
        {"1/2 is nearer 6/13 than 9/16", 1080, 2160, tall, 1.0f, "Screen 1080/2340"},
        {"either editor order", 1080, 2160, tallReversed, 1.0f, "Screen 1080/2340"},
        {"exact aspect", 1080, 1920, tall, 0.0f, "Screen 1080/1920"},
        {"exact aspect, scaled size", 540, 960, tallReversed, 0.0f, "Screen 1080/1920"},
        {"narrower than all: the narrowest", 1000, 2500, tallReversed, 1.0f, "Screen 1080/2340"},
        {"halfway: the larger aspect", 1250, 2000, dyadic, 0.75f, "Screen 1500/2000"},
        {"just below halfway: the smaller", 1249, 2000, dyadic, 0.25f, "Screen 1000/2000"},
        {"wider than all keeps the match", 1440, 1440, tall, 0.5f, "Screen 1440/1440"},
        {"no templates keeps the match", 1080, 2160, {}, 0.5f, "Screen 1080/2160"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The starting match of 0.5 equals none of the templates' values, so finding 0.5
        // afterwards means that no template was applied.
        FitWorld f(c.w, c.h, c.templates, 0.5f);
        ASSERT_NE(f.fit, nullptr);
        EXPECT_FLOAT_EQ(f.scaler->matchWidthOrHeight, c.match);
        EXPECT_EQ(f.choices(), 1u);
        EXPECT_EQ(eng::Log::count(std::string("ResolutionFactor selected: ") + c.line), 1u);
    }
}

TEST(FixResolutionCanvas, SortsByAspectKeepingEqualAspectsInOrder) {
    // The aspects are 1, 0.5625, about 0.462 and 0.5625. Sorted upwards the third comes first and
    // the first last, while the two equal ones keep their listed order, told apart by their
    // matches 0.1 and 0.3.
    FitWorld f(1080, 1920, {{1440, 1440, 0.9f}, {1080, 1920, 0.1f}, {1080, 2340, 1}, {540, 960, 0.3f}});
    ASSERT_NE(f.fit, nullptr);
    const auto& t = f.fit->templates();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].Name(), "Screen 1080/2340");
    EXPECT_EQ(t[1].Name(), "Screen 1080/1920");
    EXPECT_EQ(t[2].Name(), "Screen 540/960");
    EXPECT_EQ(t[3].Name(), "Screen 1440/1440");
    EXPECT_FLOAT_EQ(f.scaler->matchWidthOrHeight, 0.1f) << "the first of two equal aspects";

    FitWorld pair(1080, 1920, {{1080, 1920, 0.1f}, {540, 960, 0.3f}});
    ASSERT_NE(pair.fit, nullptr);
    EXPECT_EQ(pair.fit->templates()[0].Name(), "Screen 1080/1920");
    EXPECT_FLOAT_EQ(pair.scaler->matchWidthOrHeight, 0.1f);
}

// The first choice is made on creation, so the count starts at 1. Later frames choose again only
// if the size has changed, and one change adds exactly one choice.
TEST(FixResolutionCanvas, ResizeReRunsTheChoiceOnceInTheFirstFrameWithTheNewSize) {
    FitWorld f(1080, 1920, {{1080, 2340, 1}, {1080, 1920, 0}}, 0.5f);
    ASSERT_NE(f.fit, nullptr);
    for (int i = 0; i < 3; ++i) f.scene.step(1.0f / 60.0f);
    EXPECT_EQ(f.choices(), 1u) << "an unchanged screen chooses nothing again";
    eng::Screen::setSize(1080, 2340);
    f.scene.step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(f.scaler->matchWidthOrHeight, 1.0f);
    EXPECT_EQ(f.choices(), 2u);
    for (int i = 0; i < 3; ++i) f.scene.step(1.0f / 60.0f);
    EXPECT_EQ(f.choices(), 2u);
    eng::Screen::setSize(2340, 1080); // rotated: wider than every template
    f.scene.step(1.0f / 60.0f);
    // 2340/1080 is about 2.17, wider than both templates, so the 1 from the previous choice stays.
    // It does not fall back to the 0.5 the canvas started with.
    EXPECT_FLOAT_EQ(f.scaler->matchWidthOrHeight, 1.0f);
    EXPECT_EQ(eng::Log::count("ResolutionFactor selected: Screen 2340/1080"), 1u);
}

TEST(FixResolutionCanvas, DebugOffStillAppliesButLogsNothing) {
    FitWorld f(1080, 2160, {{1080, 2340, 1}, {1080, 1920, 0}}, 0.5f, false);
    ASSERT_NE(f.fit, nullptr);
    EXPECT_FLOAT_EQ(f.scaler->matchWidthOrHeight, 1.0f);
    EXPECT_EQ(f.choices(), 0u);
}

// The buttons refer to @hack before that node appears in the document, so references must resolve
// in either direction. The field is nested in an inactive panel and must be found there too.
TEST(DevComponents, HackFieldsAndHandlersLoadFromATemplate) {
    const char* doc = R"({"version": 1, "nodes": [
        {"name": "pos", "id": "pos", "position": [1, 2]},
        {"name": "panel", "id": "panel", "active": false, "children": [
            {"name": "field", "id": "field", "components": [{"type": "InputField"}]},
            {"name": "go", "id": "go", "components": [{"type": "Image"},
                {"type": "Button", "onClick": ["@hack#Hack._OnclikCheckHack"]}]},
            {"name": "log", "id": "log", "components": [{"type": "Image"},
                {"type": "Button", "onClick": ["@hack#Hack._OnclickRepoter"]}]}]},
        {"name": "reporter", "id": "reporter", "active": false},
        {"name": "hack", "id": "hack", "tag": "hack", "components": [{"type": "BoxCollider2D"},
            {"type": "Hack", "inputtext": "@field", "Poppup": "@panel", "Repoter": "@reporter", "PosHack": "@pos"}]}]})";
    std::string err;
    auto t = eng::parseTemplate(doc, "hack.json", err, fitRegistry());
    ASSERT_TRUE(t) << err;
    eng::Scene scene;
    auto roots = eng::instantiateAll(*t, scene);
    ASSERT_EQ(roots.size(), 4u);
    // Roots come back in document order: pos, panel, reporter, hack. The nested field is no root
    // and is reached through the panel.
    const Hack* hack = roots[3]->getComponent<Hack>();
    ASSERT_NE(hack, nullptr);
    EXPECT_EQ(hack->inputtext.get(), roots[1]->findDescendant("field")->getComponent<eng::InputField>());
    EXPECT_EQ(hack->Poppup.get(), roots[1].get());
    EXPECT_EQ(hack->Repoter.get(), roots[2].get());
    EXPECT_EQ(hack->PosHack.get(), roots[0].get());
}

} // namespace
