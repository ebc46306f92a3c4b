/*
 * Starts the game on prepared stores and follows what it loads, shows and saves, through level
 * progress, language choice and the sound and vibration switches. A test writes stored values
 * first, then builds the scene and steps a frame; by then the level, language, flag and label have
 * been set from the store. Button handlers are called directly, and their effect is read from the
 * store, the widgets and the log. A restart is played by a second GameWorld that keeps the store
 * of the first.
 */
#include "GameWorld.hpp"

#include <cstdint>
#include <limits>

using namespace snapfit::test;

namespace {

// Null for no level and also for more than one, so a non-null result proves that exactly one is in
// place.
eng::Node* onlyLevel(GameWorld& w) {
    return w.levelParent->childCount() == 1 ? w.levelParent->child(0) : nullptr;
}

TEST(GameStart, EmptyStoreSeedsAndLoadsLevelOne) {
    GameWorld w;
    w.buildScene();
    // The level is stored while the scene is built; the language index follows in the first frame.
    EXPECT_EQ(eng::Prefs::getInt("ReachedLevel"), 1) << "seeded at creation";
    EXPECT_FALSE(eng::Prefs::has("indexLanguage"));
    w.step();
    ASSERT_NE(onlyLevel(w), nullptr);
    EXPECT_EQ(onlyLevel(w)->name(), "lv1");
    EXPECT_EQ(eng::Prefs::getInt("indexLanguage"), 0);
    EXPECT_TRUE(eng::Prefs::has("isMutedSound"));
    EXPECT_EQ(eng::Prefs::getInt("isMutedSound"), 0);
    EXPECT_EQ(eng::Prefs::getInt("isVibration"), 0);
    EXPECT_FALSE(eng::Prefs::has("isShowFirstLevel"));
    EXPECT_EQ(w.game->currentTerm, "q_lv1");
    EXPECT_EQ(eng::Localization::shared().currentLanguage(), "English");
    EXPECT_TRUE(w.flags[0]->enabled());
    for (std::size_t i = 1; i < w.flags.size(); ++i) EXPECT_FALSE(w.flags[i]->enabled()) << i;
    EXPECT_EQ(w.txtLevel->text, "LEVEL 1");
}

// The fixture's levels are lv1 and lv2 (its lv7 lies beyond the gap): a store from a build
// with more levels starts on the last one here, says so, and keeps what it stored; a stored
// level below the first (a damaged store) starts on level 1.
TEST(GameStart, TheStoredLevelLoadsAndOneOutsideTheLevelsStartsOnTheNearestEnd) {
    constexpr int top = std::numeric_limits<std::int32_t>::max(), bottom = std::numeric_limits<std::int32_t>::min();
    const struct {
        int stored;
        int starts;
        const char* says; // null: nothing to say
    } cases[] = {
        {2, 2, nullptr},
        {3, 2, "is beyond the last level 2; starting on level 2"},
        {7, 2, "is beyond the last level 2; starting on level 2"},
        {top, 2, "is beyond the last level 2; starting on level 2"},
        {0, 1, "is below the first level; starting on level 1"},
        {-4, 1, "is below the first level; starting on level 1"},
        {bottom, 1, "is below the first level; starting on level 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        GameWorld w;
        // Written before the scene is built, because the store is read while the game starts.
        eng::Prefs::setInt("ReachedLevel", c.stored);
        w.buildScene(8);
        w.step();
        ASSERT_NE(onlyLevel(w), nullptr);
        EXPECT_EQ(onlyLevel(w)->name(), "lv" + std::to_string(c.starts));
        EXPECT_EQ(w.game->currentTerm, "q_lv" + std::to_string(c.starts));
        EXPECT_EQ(w.game->_index, c.starts);
        EXPECT_EQ(w.txtLevel->text, "LEVEL " + std::to_string(c.starts));
        if (c.says) EXPECT_TRUE(eng::Log::contains("stored level " + std::to_string(c.stored) + " " + c.says));
        else EXPECT_FALSE(eng::Log::contains("stored level"));
        EXPECT_EQ(eng::Prefs::getInt("ReachedLevel"), c.stored);
    }
}

TEST(GameStart, MissingTemplateIsLoggedAndTheLiveLevelStays) {
    GameWorld w;
    w.buildScene(8);
    w.step();
    eng::Node* live = onlyLevel(w);
    ASSERT_NE(live, nullptr);
    eng::Log::clearRing();
    w.game->GenerateObject(5); // no lv5 in the fixture
    w.step();
    // Comparing pointers also rules out that lv1 was removed and built anew.
    EXPECT_EQ(onlyLevel(w), live);
    EXPECT_TRUE(eng::Log::contains("lv5.json"));
}

TEST(GameStart, TwoLoadsInARowLeaveOnlyTheSecondLevel) {
    GameWorld w;
    w.buildScene();
    w.step();
    // No frame runs between the two loads, so the second has to replace a level that has not yet
    // had one.
    w.game->GenerateObject(2);
    w.game->GenerateObject(7);
    w.step();
    ASSERT_NE(onlyLevel(w), nullptr);
    EXPECT_EQ(onlyLevel(w)->name(), "lv7");
}

TEST(Languages, FlagsWrapAroundAndEachPressIsStored) {
    GameWorld w;
    w.buildScene();
    w.step();
    // There are three languages, so left from 0 wraps to 2 and right from 2 wraps to 0. The 4 log
    // lines counted at the end are these three presses plus one from the start of the game.
    w.game->_onclickFlagLanguageLeft();
    EXPECT_EQ(eng::Prefs::getInt("indexLanguage"), 2);
    EXPECT_EQ(eng::Localization::shared().currentLanguage(), "Italiano");
    EXPECT_TRUE(w.flags[2]->enabled());
    EXPECT_FALSE(w.flags[0]->enabled());
    w.game->_onclickFlagLanguageRight();
    EXPECT_EQ(eng::Prefs::getInt("indexLanguage"), 0);
    EXPECT_EQ(eng::Localization::shared().currentLanguage(), "English");
    w.game->_onclickFlagLanguageRight();
    EXPECT_EQ(eng::Localization::shared().currentLanguage(), "Deutsch");
    EXPECT_EQ(eng::Log::count("============flagLanguage============"), 4u);
}

// The flag and the language part at the last of nine: index 8 is stored and its flag lights, while
// the language stays L7. The next press wraps to 0 and the two agree again.
TEST(Languages, IndexEightOfNineChangesTheFlagButNotTheLanguage) {
    WorldOptions opt;
    opt.terms = "terms9.csv";
    GameWorld w(opt);
    eng::Prefs::setInt("indexLanguage", 7);
    w.buildScene();
    w.step();
    EXPECT_EQ(eng::Localization::shared().currentLanguage(), "L7");
    w.game->_onclickFlagLanguageRight();
    EXPECT_EQ(eng::Prefs::getInt("indexLanguage"), 8);
    EXPECT_EQ(eng::Localization::shared().currentLanguage(), "L7");
    EXPECT_TRUE(w.flags[8]->enabled());
    EXPECT_FALSE(w.flags[7]->enabled());
    w.game->_onclickFlagLanguageRight();
    EXPECT_EQ(eng::Prefs::getInt("indexLanguage"), 0);
    EXPECT_EQ(eng::Localization::shared().currentLanguage(), "L0");
}

TEST(Languages, StoredExtremesStepWithoutOverflow) {
    constexpr int top = std::numeric_limits<std::int32_t>::max(), bottom = std::numeric_limits<std::int32_t>::min();
    // A negative value counts as 0: right gives 1, left wraps to 2. A value past the end goes to 0
    // on the right and to the last index, 2, on the left. Adding 1 to the largest or subtracting 1
    // from the smallest 32-bit value would overflow, so the range must be checked before the step.
    const struct {
        int stored;
        bool right;
        int after;
    } cases[] = {{top, true, 0}, {top, false, 2}, {bottom, true, 1}, {bottom, false, 2}, {-1, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + (c.right ? " right" : " left"));
        GameWorld w;
        eng::Prefs::setInt("indexLanguage", c.stored);
        w.buildScene();
        w.step();
        if (c.stored < 0) {
            EXPECT_TRUE(eng::Log::contains("stored language " + std::to_string(c.stored) + " is not an index"));
            EXPECT_EQ(eng::Localization::shared().currentLanguage(), "English");
        }
        if (c.right) w.game->_onclickFlagLanguageRight();
        else w.game->_onclickFlagLanguageLeft();
        EXPECT_EQ(eng::Prefs::getInt("indexLanguage"), c.after);
        EXPECT_TRUE(w.flags[static_cast<std::size_t>(c.after)]->enabled());
    }
    eng::Localization::shared().setCurrentLanguage("English"); // as the next test expects to find it
}

TEST(Languages, StoredIndexPastTheListIsCheckedNotRead) {
    GameWorld w;
    eng::Prefs::setInt("indexLanguage", 5); // three languages in this table
    w.buildScene();
    w.step();
    EXPECT_EQ(eng::Localization::shared().currentLanguage(), "English");
    EXPECT_TRUE(eng::Log::contains("stored language 5 is not in the list"));
    EXPECT_TRUE(w.flags[5]->enabled()) << "nine flag images: the flag of index 5 exists";
}

TEST(Progress, NextStoresTheLevelLoadsItAndRelabels) {
    GameWorld w;
    w.buildScene(8);
    w.step();
    // Set by hand in place of playing the level: a win advances _index, and Next then loads and
    // stores that number.
    w.game->_index = 2; // as a win leaves it
    w.play->ShowWinWidgets();
    w.ui->isRewardHint = false;
    w.ui->_OnClickBtnNext();
    w.step();
    EXPECT_EQ(eng::Prefs::getInt("ReachedLevel"), 2);
    ASSERT_NE(onlyLevel(w), nullptr);
    EXPECT_EQ(onlyLevel(w)->name(), "lv2");
    EXPECT_FALSE(w.btnNext->node().activeSelf());
    EXPECT_FALSE(w.imgWin->node().activeSelf());
    // Next writes the label as Level, the start as LEVEL; the two spellings are checked
    // separately.
    EXPECT_EQ(w.txtLevel->text, "Level 2");
    EXPECT_TRUE(w.ui->isRewardHint);
    EXPECT_GE(w.soundWin->indexclipClap, 1);
    EXPECT_LE(w.soundWin->indexclipClap, 3);
}

TEST(Progress, NextAfterTheLastLevelOpensComingSoonAndStoresNothing) {
    GameWorld w;
    w.buildScene(8);
    // Level 3 lies past this limit, so the panel opens instead of a level. The second round shows
    // that pressing again neither stores nor advances anything.
    w.play->maxLevel = 2;
    w.step();
    eng::Node* live = onlyLevel(w);
    w.game->_index = 3;
    w.play->ShowWinWidgets();
    for (int i = 0; i < 2; ++i) {
        w.ui->_OnClickBtnNext();
        w.step();
        EXPECT_TRUE(w.comingSoon->activeSelf());
        EXPECT_EQ(eng::Prefs::getInt("ReachedLevel"), 1);
        EXPECT_EQ(onlyLevel(w), live);
        EXPECT_TRUE(w.btnNext->node().activeSelf());
    }
}

TEST(Switches, SoundOffSurvivesARestartAndStopsTheWinSounds) {
    {
        // This world ends with the block, so the second one starts as a fresh run would and takes
        // over just the store.
        GameWorld w;
        w.buildScene();
        w.step();
        w.soundWin->PlaySoundWin(false);
        EXPECT_TRUE(w.winSource->isPlaying());
        w.sound->_OnclickBtnSound();
        EXPECT_FALSE(w.winSource->isPlaying());
        EXPECT_FALSE(w.clapSource->isPlaying());
        EXPECT_EQ(eng::Prefs::getInt("isMutedSound"), 1);
    }
    WorldOptions again;
    again.keepPrefs = true;
    GameWorld w(again);
    w.buildScene();
    w.step();
    EXPECT_TRUE(w.sound->isMutedSound);
    // With the sound muted the click must stay silent, which shows that the stored switch reached
    // the player and not the field alone.
    w.sound->playSound();
    EXPECT_FALSE(w.clickSource->isPlaying());
}

TEST(Switches, StoredValueOtherThanOneReadsAsOn) {
    GameWorld w;
    // A stored 1 means muted; 2, like 0, leaves the sound on.
    eng::Prefs::setInt("isMutedSound", 2);
    eng::Prefs::setInt("isVibration", 1);
    w.buildScene();
    w.step();
    EXPECT_FALSE(w.sound->isMutedSound);
    EXPECT_TRUE(w.vibration->isVibration);
    // Each press flips the switch and stores it, so two presses come back to 1.
    w.vibration->OnButtonPressVibrate();
    w.vibration->OnButtonPressVibrate();
    EXPECT_EQ(eng::Prefs::getInt("isVibration"), 1);
}

} // namespace

namespace {
TEST(Progress, NextToAMissingLevelEndsThereWithTheWinStillShownAndNothingStored) {
    {
        GameWorld w;
        w.buildScene(8);
        w.step();
        eng::Node* live = onlyLevel(w);
        // maxLevel is untouched here, so Next tries to load and fails, unlike the coming-soon
        // case. The old level, the label and the stored number have to stay as they were, as a
        // failed load must change none of them.
        w.game->_index = 3; // no lv3 in the fixture
        w.play->ShowWinWidgets();
        w.ui->isRewardHint = false; // as the win left it
        w.ui->_OnClickBtnNext();
        w.step();
        EXPECT_EQ(onlyLevel(w), live);
        EXPECT_TRUE(w.btnNext->node().activeSelf());
        EXPECT_TRUE(w.imgWin->node().activeSelf());
        EXPECT_EQ(w.txtLevel->text, "LEVEL 1");
        EXPECT_EQ(eng::Prefs::getInt("ReachedLevel"), 1) << "a level that did not load is never stored";
        EXPECT_EQ(w.game->_index, 3) << "still the level the next press asks for";
        EXPECT_FALSE(w.ui->isRewardHint) << "no rewarded video for a finished level";
        EXPECT_FALSE(w.clickSource->isPlaying());
    }
    WorldOptions again;
    again.keepPrefs = true;
    // The failed Next stored nothing, so this start still reads 1 and sets _index from it, not
    // from the 3 of the first run.
    GameWorld w(again);
    w.buildScene(8);
    w.step();
    EXPECT_NE(onlyLevel(w), nullptr) << "the next start opens on a level, not an empty screen";
    EXPECT_EQ(w.game->_index, 1);
}
} // namespace
