/*
 * Checks four parts of the engine through their public calls: comparing two frames, finding when a
 * scene next has work, drawing the log on screen, and reading typed settings. The frame test
 * alters copies of one base list, a single change at a time. The two fixtures and the settings
 * test lean on process-wide state: the clock, the console's shown flag, the log ring and the
 * current settings. They reset that state before relying on it, because what an earlier test left
 * there would change their results.
 */
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Config.hpp"
#include "engine/platform/DebugConsole.hpp"
#include "engine/platform/FrameCompare.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace eng;

namespace {

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. The two bytes
// D0 A3 count as one: D0 is a lead byte, A3 is not. The input must be valid UTF-8, and a combining
// mark counts as a character of its own.
std::size_t codePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Any change a front end would draw differently must make the frames differ.
TEST(SameFrame, EveryDrawnFieldCounts) {
    // Copies of the base list share this one Sprite, so they compare equal until the "other
    // sprite" change puts in a second default-made Sprite, which differs by identity alone.
    auto sprite = std::make_shared<Sprite>();
    DrawList base;
    base.items.resize(3);
    base.items[0].kind = DrawItem::Kind::Rect;
    base.items[1].sprite = sprite;
    base.items[2].kind = DrawItem::Kind::Text;
    base.items[2].text = "LEVEL 1";
    base.items[2].space = DrawItem::Space::Screen;

    EXPECT_TRUE(sameFrame(base, base));
    DrawList tagged = base;
    tagged.items[0].source = &base; // who made an item does not change its pixels
    EXPECT_TRUE(sameFrame(base, tagged));

    // Each entry must set a value that differs from the one in base, defaults included, or the
    // lists stay equal and the check below fails. Some steps are tiny, such as 0.001 for the move,
    // so a comparison with a generous tolerance would be caught.
    const std::vector<std::pair<const char*, std::function<void(DrawList&)>>> changes = {
        {"moved", [](DrawList& l) { l.items[0].transform[2].x += 0.001f; }},
        {"recoloured", [](DrawList& l) { l.items[0].color.a = 0.5f; }},
        {"kind", [](DrawList& l) { l.items[0].kind = DrawItem::Kind::Sprite; }},
        {"other sprite", [](DrawList& l) { l.items[1].sprite = std::make_shared<Sprite>(); }},
        {"sorting order", [](DrawList& l) { l.items[1].sortingOrder = 3; }},
        {"layer", [](DrawList& l) { l.items[1].layer = 3; }},
        {"space", [](DrawList& l) { l.items[1].space = DrawItem::Space::Screen; }},
        {"text", [](DrawList& l) { l.items[2].text = "LEVEL 2"; }},
        {"font", [](DrawList& l) { l.items[2].font = "NotoSans-Bold"; }},
        {"font size", [](DrawList& l) { l.items[2].fontSize = 33.0f; }},
        {"alignment", [](DrawList& l) { l.items[2].align = 1; }},
        {"text box", [](DrawList& l) { l.items[2].boxSize.x = 10.0f; }},
        {"item added", [](DrawList& l) { l.items.emplace_back(); }},
        {"item removed", [](DrawList& l) { l.items.pop_back(); }},
        {"camera moved", [](DrawList& l) { l.cameraPosition.y = 0.01f; }},
        {"camera zoomed", [](DrawList& l) { l.cameraHalfHeight = 6.0f; }},
        {"screen resized", [](DrawList& l) { l.screenSize = {1080, 2340}; }},
        {"clear colour", [](DrawList& l) { l.clearColor.r = 0.0f; }},
    };
    for (const auto& [name, change] : changes) {
        DrawList other = base;
        change(other);
        EXPECT_FALSE(sameFrame(base, other)) << name;
        // Compared in both directions: a loop over the first list's items alone could miss an
        // extra item in the second.
        EXPECT_FALSE(sameFrame(other, base)) << name;
    }
}

// Has no behaviour; it is there to own the invoke calls, which go away with their component.
struct Caller : Component {};

struct NextScheduled : ::testing::Test {
    void SetUp() override { Time::resetAll(); }
};

TEST_F(NextScheduled, EarliestLiveWaitAndNothingWhenGone) {
    Scene scene;
    scene.step(0.1f); // creation work done
    // Infinity is the answer for "nothing scheduled".
    EXPECT_TRUE(std::isinf(scene.nextScheduledAt()));

    Node& a = scene.createNode("a");
    auto& ca = a.addComponent<Caller>();
    // Gives the new component its first frame. Until then the scene reports work due now, which
    // would hide the waits added below.
    scene.step(0.1f);
    ca.invoke([] {}, 0.5f);
    // The shorter wait is added second, so the answer has to be the minimum, 0.2, and not the
    // first one registered, 0.5.
    ca.invoke([] {}, 0.2f);
    EXPECT_NEAR(scene.nextScheduledAt(), Time::gameClock() + 0.2, 1e-6);

    // Calls of a removed owner never run, so they are not waited for.
    scene.destroyNow(a);
    EXPECT_TRUE(std::isinf(scene.nextScheduledAt()));

    Node& b = scene.createNode("b");
    auto& cb = b.addComponent<Caller>();
    scene.step(0.1f);
    cb.invoke([] {}, 0.0f);
    EXPECT_NEAR(scene.nextScheduledAt(), Time::gameClock(), 1e-9); // due at the next step
    scene.destroy(b);
    EXPECT_NEAR(scene.nextScheduledAt(), Time::gameClock(), 1e-9); // a removal is pending
}

TEST_F(NextScheduled, NewComponentsWaitForTheirFirstFrame) {
    Scene scene;
    scene.step(0.1f);
    // No call is scheduled here: a component that has not had its first frame is itself work due
    // now, and one step uses it up.
    scene.createNode("late").addComponent<Caller>();
    EXPECT_NEAR(scene.nextScheduledAt(), Time::gameClock(), 1e-9);
    scene.step(0.1f);
    EXPECT_TRUE(std::isinf(scene.nextScheduledAt()));
}

// Draws the console without a renderer: draw() asks the scene's console system for its items and
// texts() picks the text ones out in drawing order. The shown flag and the log ring outlive a
// test, so both are reset in SetUp.
struct Console : ::testing::Test {
    Scene scene;
    DrawList list;
    void SetUp() override {
        DebugConsole::hide();
        Log::clearRing();
        list.screenSize = {1080, 1920};
    }
    void TearDown() override { DebugConsole::hide(); }
    void draw() {
        // The list is kept between calls, so without this the items of an earlier draw would still
        // be there after the console is hidden.
        list.items.clear();
        scene.system<DebugConsole>().contribute(scene, list);
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& i : list.items)
            if (i.kind == DrawItem::Kind::Text) out.push_back(i.text);
        return out;
    }
};

TEST_F(Console, HiddenUntilShownThenTheLastLinesNewestAtTheBottom) {
    for (int i = 0; i < 30; ++i) log("line " + std::to_string(i));
    draw();
    EXPECT_TRUE(list.items.empty());

    DebugConsole::show();
    EXPECT_TRUE(DebugConsole::isShown());
    EXPECT_NE(scene.findSystem<DebugConsole>(), nullptr); // the current scene draws it
    draw();
    const auto lines = texts();
    ASSERT_EQ(lines.size(), DebugConsole::lineCount);
    EXPECT_EQ(lines.front(), "line 10");
    EXPECT_EQ(lines.back(), "line 29");
    ASSERT_EQ(list.items.front().kind, DrawItem::Kind::Rect); // the panel, behind its lines
    EXPECT_LT(list.items.front().color.a, 1.0f);
    // Starts above any real position so that the first line passes. Screen y grows upwards here,
    // so a lower line has a smaller y.
    float previousY = 1e9f;
    for (const auto& item : list.items) {
        EXPECT_EQ(item.space, DrawItem::Space::Screen);
        EXPECT_EQ(item.layer, DebugConsole::panelLayer);
        if (item.kind != DrawItem::Kind::Text) continue;
        EXPECT_LT(item.transform[2].y, previousY); // each line below the one before
        // The position is taken as the middle of the text box, so adding half its height gives the
        // top edge, which must stay within the 1920 high screen.
        EXPECT_LE(item.transform[2].y + item.boxSize.y / 2, 1920.0f);
        previousY = item.transform[2].y;
    }

    DebugConsole::toggle();
    draw();
    EXPECT_TRUE(list.items.empty());
}

TEST(ConsoleLine, FitsWithoutSplittingCharacters) {
    const std::string cyrillic = "Уровень пройден, отличная работа";
    // The Cyrillic line has 32 characters. With a limit of 12 it keeps 9 and the three dots; those
    // 9 are eight two-byte letters and a space, 17 bytes, so counting bytes instead of characters
    // would cut elsewhere.
    const struct {
        std::string line;
        std::size_t max;
    } cases[] = {{"short", 10}, {cyrillic, 12}, {cyrillic, 4}, {"Tiếng Việt rất hay", 7}, {"abc", 0}, {"abcdef", 2}};
    for (const auto& c : cases) {
        const std::string fitted = DebugConsole::fitLine(c.line, c.max);
        EXPECT_LE(codePoints(fitted), c.max) << c.line;
        if (codePoints(c.line) <= c.max) {
            EXPECT_EQ(fitted, c.line);
            continue;
        }
        // A whole-character prefix of the line, marked as cut.
        const std::string mark = "...";
        // With a limit of three or less there is no room for a character and the mark together, so
        // only the length bound above is checked.
        if (c.max > mark.size()) {
            ASSERT_GE(fitted.size(), mark.size());
            EXPECT_EQ(fitted.substr(fitted.size() - mark.size()), mark);
            const std::string kept = fitted.substr(0, fitted.size() - mark.size());
            EXPECT_EQ(c.line.compare(0, kept.size(), kept), 0) << c.line;
            EXPECT_EQ(codePoints(kept), c.max - mark.size());
            // This index is the first byte that was dropped. A continuation byte there would mean
            // that its lead byte was kept without it.
            EXPECT_NE(static_cast<unsigned char>(c.line[kept.size()]) & 0xC0, 0x80) << "cut inside a character";
        }
    }
}

} // namespace

// ---- deployment settings --------------------------------------------------------------

TEST(ConfigValues, MissingOrWrongTypedKeysGiveTheDefaultAndOneLineEach) {
    // The numbers sit outside int32 on purpose: 4294967296 would turn into 0 if simply narrowed,
    // and -2147483649 is one below the minimum.
    Config::set(nlohmann::json::parse(R"({"n": 3, "big": 4294967296, "neg": -2147483649, "s": "x", "b": true,
                                          "f": 0.5, "list": ["https", 7, "market"], "notList": "https", "arr": [1]})"));
    // Cleared after the settings are put in place, so that just the reads are judged.
    Log::clearRing();
    EXPECT_EQ(Config::getInt("/n", 1), 3);
    // A whole number may be read as a number; the reverse, 0.5 as a whole number, is refused in
    // the cases below.
    EXPECT_EQ(Config::getNumber("/n", 1), 3.0);
    EXPECT_EQ(Config::getNumber("/f", 1), 0.5);
    EXPECT_EQ(Config::getString("/s", ""), "x");
    EXPECT_TRUE(Config::getBool("/b", false));
    EXPECT_TRUE(Log::ring().empty()) << Log::ring().front();

    // The read is kept as a function so that it can run twice against a freshly cleared log. The
    // text need only be the start of the logged line, which may go on after it.
    const struct {
        std::function<bool()> readsDefault;
        const char* says;
    } cases[] = {
        {[] { return Config::getInt("/absent", 5) == 5; }, "config: /absent is missing; using 5"},
        {[] { return Config::getInt("/big", 5) == 5; }, "config: /big is out of range; using 5"},
        {[] { return Config::getInt("/neg", 5) == 5; }, "config: /neg is out of range; using 5"},
        {[] { return Config::getInt("/f", 5) == 5; }, "config: /f is a number, not a whole number; using 5"},
        {[] { return Config::getInt("/s", 5) == 5; }, "config: /s is a string, not a whole number; using 5"},
        {[] { return !Config::getBool("/n", false); }, "config: /n is a number, not true or false; using false"},
        {[] { return Config::getString("/b", "d") == "d"; }, "config: /b is a boolean, not a string; using \"d\""},
        {[] { return Config::getNumber("/s", 2) == 2; }, "config: /s is a string, not a number; using 2"},
        {[] { return Config::getString("/s/deeper", "d") == "d"; }, "config: /s/deeper is missing"},
        {[] { return Config::getString("/arr/9", "d") == "d"; }, "config: /arr/9 is missing"},
        {[] { return Config::getString("not a pointer", "d") == "d"; }, "config: not a pointer is missing"},
        {[] { return Config::getStrings("/notList", {"a"}) == std::vector<std::string>{"a"}; },
         "config: /notList is a string, not a list; using [\"a\"]"},
        {[] { return Config::getStrings("/list", {}) == std::vector<std::string>{"https", "market"}; },
         "config: /list holds a number among its strings"},
        {[] { return Config::find("/nowhere") == nullptr; }, "config: /nowhere is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        Log::clearRing();
        EXPECT_TRUE(c.readsDefault());
        EXPECT_TRUE(c.readsDefault()); // read again: still the default, no second line
        ASSERT_EQ(Log::ring().size(), 1u);
        // rfind with position 0 can match nowhere but at the start, so this means "begins with".
        EXPECT_EQ(Log::ring().front().rfind(c.says, 0), 0u) << Log::ring().front();
    }
    // The settings are process-wide; an empty object keeps these keys from later tests.
    Config::set(nlohmann::json::object());
}
