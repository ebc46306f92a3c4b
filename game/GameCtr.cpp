/*
 * Runs the level on show and the chosen language. At start the language list and level index are
 * filled first, and the first frame then applies the language, picks the question term and builds
 * the level. A level change builds the new copy before the old one is destroyed, so a failed load
 * leaves the old level in place. The language index lives in the stored variables: the arrow
 * handlers write it there, and flagLanguage reads it back to switch the language and flags.
 */
#include "game/GameCtr.hpp"

#include "engine/assets/Prefetch.hpp"
#include "engine/assets/Registry.hpp"
#include "engine/assets/Template.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/l10n/LocalizedText.hpp"
#include "engine/ui/Image.hpp"
#include "game/LevelList.hpp"
#include "game/Variables.hpp"

#include <algorithm>

namespace Ovrin::GameMng::GameCtr {

void GameCtr::onCreate() {
    if (!instance) instance = eng::Ref<GameCtr>(this);
    else if (instance.get() != this) scene().destroy(node()); // the rest still runs, as on the first one
    language = eng::Localization::shared().languages();
    _index = snapfit::startLevelFromStore(_index);
}

// UpdateTextLocalize has to come before GenerateObject, which passes currentTerm to the level
// text; in the other order the text would get the earlier term.
void GameCtr::onFirstFrame() {
    CheckLanguage();
    UpdateTextLocalize();
    GenerateObject(_index);
}

bool GameCtr::GenerateObject(int levelNumber) {
    eng::Ref<eng::Node> made = eng::Resources::instantiate("level/lv" + std::to_string(levelNumber), LevelParent.get(), true);
    // Held until here so that a prefetched template outlives the instantiate call above.
    next_.reset(); // built, or failed: either way no longer waited for
    if (!made) return false; // the loader has logged why; the live level stays
    obj2 = made;
    if (LevelParent && obj2->parent() != LevelParent.get()) obj2->setParent(LevelParent.get(), true);
    if (textLevelLocalizeComp) textLevelLocalizeComp->setTerm(currentTerm);
    // On the first build newObj and oldObj are both empty, so nothing is destroyed. Later the live
    // level moves to oldObj and goes once newObj holds its successor.
    bool destroyOld;
    if (newObj) {
        oldObj = newObj;
        destroyOld = true;
    } else {
        destroyOld = static_cast<bool>(oldObj);
    }
    newObj = obj2;
    if (destroyOld && oldObj) scene().destroy(*oldObj);
    return true;
}

// A number outside 1 to lastLevel() leaves next_ as it was, so asking for the level after the last
// one does nothing.
void GameCtr::PrefetchLevel(int levelNumber) {
    if (levelNumber < 1 || levelNumber > snapfit::lastLevel()) return;
    // Parsed now and held: the switch itself only builds the copy.
    next_ = eng::Resources::load("level/lv" + std::to_string(levelNumber));
    if (next_) eng::prefetchArt(*next_, scene());
}

void GameCtr::UpdateTextLocalize() {
    // Levels count from 1 and entries from 0: level 1 reads entry 0, and with 30 entries level 31
    // is refused.
    const int entry = _index - 1;
    if (entry < 0 || entry >= static_cast<int>(Array_Question.size())) {
        eng::log("no question for level " + std::to_string(_index) + " (" + std::to_string(Array_Question.size()) +
                 " entries); the question term is unchanged");
        return;
    }
    currentTerm = Array_Question[static_cast<std::size_t>(entry)].textQuestionLevel;
}

void GameCtr::CheckLanguage() {
    if (!Variables::HasKey("indexLanguage")) Variables::indexLanguage(0);
    // No list has a place before the first: a negative index is a damaged store.
    if (const int stored = Variables::indexLanguage(); stored < 0) {
        eng::log("stored language " + std::to_string(stored) + " is not an index; the first language is used");
        Variables::indexLanguage(0);
    }
    flagLanguage();
}

void GameCtr::flagLanguage() {
    eng::log("============flagLanguage============");
    const int i = Variables::indexLanguage();
    index = i;
    // With 6 languages, a stored 6 passes this test but is past the list's end, so it is logged
    // and the language stays.
    if (i >= 0 && i <= 7) {
        if (i < static_cast<int>(language.size())) eng::Localization::shared().setCurrentLanguage(language[static_cast<std::size_t>(i)]);
        else eng::log("stored language " + std::to_string(i) + " is not in the list of " + std::to_string(language.size()) +
                      " languages; the language is unchanged");
    }
    loadFlagLanguage();
}

void GameCtr::loadFlagLanguage() {
    const int stored = Variables::indexLanguage();
    const bool inRange = stored >= 0 && stored < static_cast<int>(img_Language.size());
    if (!inRange) eng::log("no flag image for language " + std::to_string(stored) + "; every flag is hidden");
    const eng::Image* chosen = inRange ? img_Language[static_cast<std::size_t>(stored)].get() : nullptr;
    // Images are compared by pointer, so one listed in two slots stays enabled; comparing slot
    // numbers would let the later slot turn it off.
    for (auto& img : img_Language)
        if (img) img->setEnabled(chosen && img.get() == chosen);
    eng::log("============LoadflagLanguage============");
}

// Both wrap as "one more, and past the end back to the first" would, compared before the
// step so that no stored value can overflow.
void GameCtr::_onclickFlagLanguageRight() {
    // With 5 languages last is 4: a stored 3 becomes 4, and both 4 and 9 become 0.
    const int stored = Variables::indexLanguage(), last = static_cast<int>(language.size()) - 1;
    Variables::indexLanguage(stored >= last ? 0 : stored + 1);
    flagLanguage();
}

// With 5 languages, 0 wraps to 4, 3 becomes 2, and a stored 9 is cut to 4 rather than stepping to
// 8.
void GameCtr::_onclickFlagLanguageLeft() {
    const int stored = Variables::indexLanguage(), last = static_cast<int>(language.size()) - 1;
    // From past the end, one step back is the last language.
    Variables::indexLanguage(stored <= 0 ? last : std::min(stored - 1, last));
    flagLanguage();
}

void GameCtr::TextQuestionLevel::describe(eng::RecordType<TextQuestionLevel>& r) {
    r.field("level", &TextQuestionLevel::level)
        .field("textQuestionLevel", &TextQuestionLevel::textQuestionLevel);
}

// Members left out here, such as language, currentTerm and newObj, are filled at run time by the
// methods above.
void GameCtr::describe(eng::ComponentType<GameCtr>& t) {
    t.field("LevelParent", &GameCtr::LevelParent)
        .field("_index", &GameCtr::_index)
        .field("Array_Question", &GameCtr::Array_Question)
        .field("textLevelLocalizeComp", &GameCtr::textLevelLocalizeComp)
        .field("img_Language", &GameCtr::img_Language)
        .method("_onclickFlagLanguageRight", &GameCtr::_onclickFlagLanguageRight)
        .method("_onclickFlagLanguageLeft", &GameCtr::_onclickFlagLanguageLeft);
}

} // namespace Ovrin::GameMng::GameCtr
