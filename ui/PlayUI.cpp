/*
 * Moves the play screen from one level to another and keeps the label, win widgets and hint
 * permission in step with the level shown. The next button and the developer panel both end in
 * GoToLevel, which changes the shared GameCtr first, tries the load, and puts the old values back
 * on failure. NextLevel adds the check for the last level and the win sound. GameCtr's _index
 * links the steps: when next is pressed it already names the level to open.
 */
#include "ui/PlayUI.hpp"

#include "audio/Sound_Win.hpp"
#include "engine/assets/Registry.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameCtr.hpp"
#include "game/LevelList.hpp"
#include "game/Single.hpp"
#include "game/Variables.hpp"
#include "ui/GameUICtr.hpp"

namespace Ovrin::GameMng::GameUICtr::PlayUIMng {

namespace gc = Ovrin::GameMng::GameCtr;

void PlayUI::onCreate() { snapfit::registerOrDestroySelf(instance, *this); }

void PlayUI::onFirstFrame() {
    if (gc::GameCtr::instance) TextLevel("LEVEL " + std::to_string(gc::GameCtr::instance->_index));
}

// A negative maxLevel counts as unset, just like 0.
int PlayUI::MaxLevel() const { return maxLevel > 0 ? maxLevel : snapfit::lastLevel(); }

void PlayUI::TextLevel(const std::string& text) {
    if (txt_level) txt_level->setText(text);
}

void PlayUI::ShowWinImage() {
    if (img_win) img_win->node().setActive(true);
}
void PlayUI::ShowNextButton() {
    if (btn_next) btn_next->node().setActive(true);
    // The level Next opens (the won level has raised the index) gets its art ready meanwhile.
    if (gc::GameCtr::instance) gc::GameCtr::instance->PrefetchLevel(gc::GameCtr::instance->_index);
}
void PlayUI::HideWinWidgets() {
    if (btn_next) btn_next->node().setActive(false);
    if (img_win) img_win->node().setActive(false);
}

bool PlayUI::NextLevel() {
    if (!gc::GameCtr::instance) return false;
    gc::GameCtr& game = *gc::GameCtr::instance;
    // If the last level is 30, winning it makes _index 31, and 30 < 31 opens the popup without
    // loading anything. Returning true marks the press as handled, so the caller still plays its
    // click.
    if (MaxLevel() < game._index) {
        if (popup_Commingsoon) popup_Commingsoon->setActive(true);
        return true;
    }
    if (!GoToLevel(game._index)) return false;
    if (Sound_Win::SoundWin) Sound_Win::SoundWin->randomClipClap();
    return true;
}

bool PlayUI::GoToLevel(int n) {
    if (!gc::GameCtr::instance) return false;
    gc::GameCtr& game = *gc::GameCtr::instance;
    GameUICtr* ui = GameUICtr::instance.get();
    // These copies must be taken before the changes below, because the load runs with the new
    // index and term already in place and a failure has to restore them.
    const int oldIndex = game._index;
    const std::string oldTerm = game.currentTerm;
    const bool oldRewardHint = ui && ui->isRewardHint;
    if (ui) ui->isRewardHint = true;
    game._index = n;
    game.UpdateTextLocalize();
    if (!game.GenerateObject(n)) {
        // The loader has said why; the level on screen, finished or not, stays as it was.
        game._index = oldIndex;
        game.currentTerm = oldTerm;
        if (ui) ui->isRewardHint = oldRewardHint;
        eng::log("level " + std::to_string(n) + " did not load; the current level stays");
        return false;
    }
    // Stored only now: a start always opens on a level that loads.
    Variables::ReachedLevel(n);
    // Widgets and label change only after a successful load, so the failure branch has nothing of
    // theirs to undo.
    HideWinWidgets();
    TextLevel("Level " + std::to_string(n));
    return true;
}

void PlayUI::describe(eng::ComponentType<PlayUI>& t) {
    t.field("btn_next", &PlayUI::btn_next)
        .field("btn_reward", &PlayUI::btn_reward)
        .field("btn_setting", &PlayUI::btn_setting)
        .field("txt_level", &PlayUI::txt_level)
        .field("img_win", &PlayUI::img_win)
        .field("maxLevel", &PlayUI::maxLevel)
        .field("popup_Commingsoon", &PlayUI::popup_Commingsoon)
        .method("_OnBtnNextLevel", &PlayUI::_OnBtnNextLevel);
}

} // namespace Ovrin::GameMng::GameUICtr::PlayUIMng
