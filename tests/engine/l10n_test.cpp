/*
 * Checks how texts get from a CSV table to the components that show them. TermsTable parses the
 * CSV into languages, keys and texts, or reports an error with source and line. The shared
 * Localization object holds one table and a current language, answers translate and tells its
 * listeners when the language changes. LocalizedText listens to it and writes the translated term
 * into a TextTarget on the same node. Localization outlives each test, so the fixture reloads its
 * table and language every time, and tests that add a listener remove it again.
 */
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/l10n/LocalizedText.hpp"
#include "engine/l10n/TermsTable.hpp"
#include "engine/l10n/TextTarget.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace eng;

namespace {

// Ends in a slash, so file names can be appended directly.
const std::string dataDir = std::string(SNAPFIT_TEST_DATA) + "/l10n/";

// A parse error is recorded as a test failure and an empty table is returned, so the caller never
// dereferences an empty optional.
TermsTable parseOrFail(std::string_view csv) {
    std::string error;
    auto t = TermsTable::parse(csv, "t.csv", error);
    EXPECT_TRUE(t) << error;
    return t ? *t : TermsTable{};
}

TEST(TermsTable, ReadsQuotingDisabledColumnsAndUtf8FromAFile) {
    std::string error;
    auto t = TermsTable::loadFile(dataDir + "terms.csv", error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->languages, (std::vector<std::string>{"English", "Vietnamese", "Russian"}));
    EXPECT_EQ(t->keys, (std::vector<std::string>{"q_lv1", "greeting", "said", "multiline", "only_english"}));
    struct Case {
        const char* term;
        std::size_t lang;
        const char* text;
    } cases[] = {
        {"greeting", 0, "Hello, friend"},
        {"greeting", 1, "Xin chào, bạn"},
        {"greeting", 2, "Привет, друг"},
        {"said", 0, "She said \"go\""},
        {"said", 2, ""},
        {"multiline", 1, "Dòng một\nDòng hai"},
        {"q_lv1", 1, "Phần nào bị thiếu?"},
    };
    // The language number is a position in the languages list, counted from 0. A term whose text
    // is blank, such as "said" in Russian, gives a pointer to an empty string. Only an unknown
    // term gives null.
    for (const auto& c : cases) {
        const std::string* text = t->find(c.term, c.lang);
        ASSERT_NE(text, nullptr) << c.term;
        EXPECT_EQ(*text, c.text) << c.term << " in " << c.lang;
    }
    EXPECT_EQ(t->find("nope", 0), nullptr);
}

TEST(TermsTable, ErrorsNameTheSourceAndTheLine) {
    struct Case {
        const char* csv;
        const char* error;
    } cases[] = {
        {"Key,English,Vietnamese\na,b\n", "t.csv:2: 2 columns, the header has 3"},
        {"Key,English\n\"x\",\"two\nlines\"\nb,c,d\n", "t.csv:4: 3 columns, the header has 2"},
        {"Key,English\na,\"never closed\nb,c\n", "t.csv:2: a quoted field is never closed"},
        {"Key,English\na,\"x\"y\n", "t.csv:2: unexpected text after a closing quote"},
        {"Key,English\na,say \"hi\"\n", "t.csv:2: a quote inside an unquoted field"},
        {"Term,English\n", "t.csv:1: the first header cell must be \"Key\""},
        {"Key,-English,-French\na,b,c\n", "t.csv:1: no enabled language"},
        {"Key,English,English\n", "t.csv:1: language \"English\" appears twice"},
        {"Key,English,\n", "t.csv:1: column 3 has no language name"},
        {"Key,English\na,b\nc,d\na,e\n", "t.csv:4: term \"a\" is already defined on line 2"},
        {"Key,English\n,text\n", "t.csv:2: a row with texts but no key"},
        {"Key,English\na,b\nc,\xC3(\n", "t.csv:3: not valid UTF-8"},
        {"Key,English\na,\xE0\x80\xAF\n", "t.csv:2: not valid UTF-8"}, // overlong slash
        {"", "t.csv: empty"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(TermsTable::parse(c.csv, "t.csv", error)) << c.csv;
        // Searching backwards from position 0 can match only at the start, so this checks a prefix
        // and lets the message carry more detail after it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
    }
}

TEST(TermsTable, AcceptsLineEndingsBlankRowsAndPaddedHeaders) {
    // Header cells are trimmed, and "- French" is still a disabled column with a space after its
    // dash. The empty line and the row of bare commas are skipped, CRLF inside quotes becomes a
    // plain line feed, and the last row needs no line ending. Row b has a blank English text, and
    // its q belongs to the disabled column and is dropped.
    const TermsTable t = parseOrFail("Key , English ,- French\r\n\r\na,\"x\r\ny\",z\n,,\nb,,q");
    EXPECT_EQ(t.languages, (std::vector<std::string>{"English"}));
    EXPECT_EQ(t.keys, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(*t.find("a", 0), "x\ny");
    EXPECT_EQ(*t.find("b", 0), "");
}

TEST(TermsTable, FileErrorsNameTheFile) {
    std::string error;
    EXPECT_FALSE(TermsTable::loadFile(dataDir + "bad_columns.csv", error));
    // The message starts with the path of the file, so the check looks for the file name and line
    // anywhere in it.
    EXPECT_NE(error.find("bad_columns.csv:4: 4 columns, the header has 3"), std::string::npos) << error;
    EXPECT_FALSE(TermsTable::loadFile(dataDir + "missing.csv", error));
    EXPECT_NE(error.find("missing.csv: cannot open"), std::string::npos) << error;
}

// The table has one disabled language, French, and one gap, the Vietnamese text for "bye". The
// tests below rely on both.
struct L10n : ::testing::Test {
    Localization& loc = Localization::shared();
    void SetUp() override {
        Log::clearRing();
        loc.setTable(parseOrFail("Key,English,-French,Vietnamese,Russian\n"
                                 "hello,Hello,Bonjour,Xin chào,Привет\n"
                                 "bye,Bye,Salut,,Пока\n"));
        // The language is chosen after the table is set, because a name is accepted only if the
        // table lists it. It also undoes the choice of an earlier test, which a new table would
        // otherwise keep.
        loc.setCurrentLanguage("English");
    }
};

TEST_F(L10n, ListsEnabledLanguagesAndSwitchesByName) {
    EXPECT_EQ(loc.languages(), (std::vector<std::string>{"English", "Vietnamese", "Russian"}));
    int calls = 0;
    const int id = loc.addChangeListener([&calls] { ++calls; });
    EXPECT_TRUE(loc.setCurrentLanguage("Russian"));
    EXPECT_EQ(loc.currentLanguage(), "Russian");
    // The index skips disabled columns: English is 0, Vietnamese 1 and Russian 2, although Russian
    // is the fourth language in the CSV.
    EXPECT_EQ(loc.currentLanguageIndex(), 2);
    EXPECT_EQ(loc.translate("hello"), "Привет");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(loc.setCurrentLanguage("Russian")); // already current: nothing to tell
    EXPECT_EQ(calls, 1);
    // The listener holds a reference to a local counter, so it has to go before the test returns.
    loc.removeChangeListener(id);
    loc.setCurrentLanguage("English");
    EXPECT_EQ(calls, 1);
}

TEST_F(L10n, UnknownOrDisabledLanguageChangesNothing) {
    int calls = 0;
    const int id = loc.addChangeListener([&calls] { ++calls; });
    // Starting from a language other than English would expose a failed switch that quietly fell
    // back to English. This switch calls the listener itself, so the counter is cleared
    // afterwards.
    loc.setCurrentLanguage("Vietnamese");
    calls = 0;
    Log::clearRing();
    // A disabled language is refused both by its name and by its raw header "-French", and names
    // are case-sensitive.
    for (const char* name : {"French", "Klingon", "", "-French", "english"}) {
        EXPECT_FALSE(loc.setCurrentLanguage(name)) << name;
        EXPECT_EQ(loc.currentLanguage(), "Vietnamese");
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Log::ring().size(), 5u); // one line each
    EXPECT_EQ(Log::count("Localization: unknown language \"Klingon\""), 1u);
    loc.removeChangeListener(id);
}

// A blank text falls back to English, while an unknown term comes back as its own key. The two
// calls for the unknown term leave a single log line.
TEST_F(L10n, MissingTextFallsBackAndMissingTermIsLoggedOnce) {
    loc.setCurrentLanguage("Vietnamese");
    EXPECT_EQ(loc.translate("bye"), "Bye");
    EXPECT_EQ(loc.translate("hello"), "Xin chào");
    EXPECT_EQ(loc.translate("q_lv99"), "q_lv99");
    EXPECT_EQ(loc.translate("q_lv99"), "q_lv99");
    EXPECT_EQ(Log::count("Localization: no term \"q_lv99\""), 1u);
    EXPECT_FALSE(loc.hasTerm("q_lv99"));
    EXPECT_TRUE(loc.hasTerm("bye"));
}

TEST_F(L10n, NewTableKeepsTheLanguageWhenItCan) {
    loc.setCurrentLanguage("Russian");
    // Russian moves from index 2 to index 1 here, so the language has to be carried over by name
    // and not by position. The table after it has no Russian at all, and its only language takes
    // over.
    loc.setTable(parseOrFail("Key,Vietnamese,Russian\nhello,Xin chào,Здравствуй\n"));
    EXPECT_EQ(loc.currentLanguage(), "Russian");
    EXPECT_EQ(loc.translate("hello"), "Здравствуй");
    loc.setTable(parseOrFail("Key,English\nhello,Hi\n"));
    EXPECT_EQ(loc.currentLanguage(), "English");
}

TEST_F(L10n, FailedLoadChangesNothing) {
    loc.setCurrentLanguage("Russian");
    std::string error;
    EXPECT_FALSE(loc.loadFile(dataDir + "bad_columns.csv", error));
    EXPECT_TRUE(Log::contains("bad_columns.csv:4"));
    EXPECT_EQ(loc.currentLanguage(), "Russian");
    EXPECT_EQ(loc.translate("hello"), "Привет");
    // The earlier failure must not block a later load. The good table also has Russian, so the
    // language carries over.
    EXPECT_TRUE(loc.loadFile(dataDir + "terms.csv", error)) << error;
    EXPECT_EQ(loc.translate("greeting"), "Привет, друг");
}

// Stands in for a text component and counts the writes. The hook runs after the text is stored,
// which lets a test change the scene in the middle of a language change.
struct FakeText : Component, TextTarget {
    std::string text = "placeholder";
    int writes = 0;
    std::function<void()> onWrite;
    void setText(const std::string& t) override {
        text = t;
        ++writes;
        if (onWrite) onWrite();
    }
};

struct LocalizedTexts : L10n {
    Scene scene;
    // The text is added first, so setTerm finds a target and writes at once, with no frame step
    // needed. Both pointers belong to the scene.
    std::pair<LocalizedText*, FakeText*> label(const char* term, const char* name = "label") {
        Node& n = scene.createNode(name);
        auto& text = n.addComponent<FakeText>();
        auto& loc_ = n.addComponent<LocalizedText>();
        loc_.setTerm(term);
        return {&loc_, &text};
    }
};

TEST_F(LocalizedTexts, FollowEveryLanguageChangeAtOnce) {
    auto [a, aText] = label("hello");
    auto [b, bText] = label("bye");
    EXPECT_EQ(aText->text, "Hello");
    EXPECT_EQ(bText->text, "Bye");
    loc.setCurrentLanguage("Russian"); // no frame step in between
    EXPECT_EQ(aText->text, "Привет");
    EXPECT_EQ(bText->text, "Пока");
    a->setTerm("bye");
    EXPECT_EQ(aText->text, "Пока");
}

// Covers both ways of going quiet: a disabled component and an inactive node. Either one misses
// the change and must fetch the current text when it comes back.
TEST_F(LocalizedTexts, DisabledTextCatchesUpWhenEnabledAgain) {
    auto [t, text] = label("hello");
    t->setEnabled(false);
    loc.setCurrentLanguage("Vietnamese");
    EXPECT_EQ(text->text, "Hello");
    t->setEnabled(true);
    EXPECT_EQ(text->text, "Xin chào");
    t->node().setActive(false);
    loc.setCurrentLanguage("Russian");
    // Taken after the switch to Russian, so the count below shows that waking up writes exactly
    // once.
    const int writes = text->writes;
    t->node().setActive(true);
    EXPECT_EQ(text->text, "Привет");
    EXPECT_EQ(text->writes, writes + 1);
}

TEST_F(LocalizedTexts, TemplateFieldAndLateTextTargetWork) {
    // Loaded from a template: the field is set before the node wakes, the text comes second.
    Node& n = scene.createInactiveNode("question");
    // The field is set directly, without setTerm, while the node is inactive. On activation there
    // is no target yet, and adding one writes nothing by itself, so the text stays a placeholder
    // until the next step.
    n.addComponent<LocalizedText>().Term = "hello";
    n.setActive(true);
    auto& text = n.addComponent<FakeText>();
    EXPECT_EQ(text.text, "placeholder");
    scene.step(1.0f / 60);
    EXPECT_EQ(text.text, "Hello");

    Log::clearRing();
    Node& bare = scene.createNode("bare");
    // With no target the component tries again on later frames, but two steps must leave only one
    // line in the log.
    bare.addComponent<LocalizedText>().setTerm("hello");
    scene.step(1.0f / 60);
    scene.step(1.0f / 60);
    EXPECT_EQ(Log::count("LocalizedText on 'bare': no text component to write into"), 1u);
}

TEST_F(LocalizedTexts, RemovedTextsStopListeningEvenMidChange) {
    auto [first, firstText] = label("hello", "first");
    auto [second, secondText] = label("bye", "second");
    // The reference is taken now because the hook needs the node itself. Once the hook has run it
    // refers to a destroyed node.
    Node& secondNode = second->node();
    // Writing the first text removes the second label while the change is being told.
    firstText->onWrite = [&] { scene.destroyNow(secondNode); };
    loc.setCurrentLanguage("Russian");
    EXPECT_EQ(firstText->text, "Привет");
    EXPECT_EQ(scene.findNode("second"), nullptr);
    // The hook is cleared before anything else can write, since a second run would destroy the
    // same node twice.
    firstText->onWrite = nullptr;
    scene.destroyNow(first->node());
    loc.setCurrentLanguage("English"); // nobody left to write into
}

} // namespace
