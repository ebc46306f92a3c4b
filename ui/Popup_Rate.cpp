/*
 * Decides after a win whether to show the rating panel, in two phases kept in stored settings.
 * Until isshowrate is set, CheckShowRate waits for one particular won level; from then on it
 * counts wins and makes an offer whenever the count reaches the facade's limit. The rate button
 * sets isCheckRate, after which offer keeps the panel hidden. Both flags are loaded at creation,
 * so a change to either must be followed by its save method.
 */
#include "ui/Popup_Rate.hpp"

#include "engine/assets/Registry.hpp"
#include "engine/core/Log.hpp"
#include "game/GameCtr.hpp"
#include "game/Single.hpp"
#include "game/Variables.hpp"
#include "services/Mav_Interface.hpp"

namespace {
constexpr const char* kCheckRate = "isCheckRate";
constexpr const char* kShowRate = "isshowrate";

bool loadFlag(const char* key) {
    // A missing key is stored as 0, so a first run reads false; no value but 1 counts as true.
    if (!Variables::HasKey(key)) Variables::SetInt(key, 0);
    return Variables::GetInt(key) == 1;
}
} // namespace

void Popup_Rate::onCreate() {
    // A duplicate still loads its flags: it lives until the end of the frame.
    snapfit::registerOrDestroySelf(instance, *this);
    load();
    loadShowrate();
}

void Popup_Rate::load() { isCheckRate = loadFlag(kCheckRate); }
void Popup_Rate::save() { Variables::SetInt(kCheckRate, isCheckRate ? 1 : 0); }
void Popup_Rate::loadShowrate() { isshowrate = loadFlag(kShowRate); }
void Popup_Rate::saveShowrate() { Variables::SetInt(kShowRate, isshowrate ? 1 : 0); }

void Popup_Rate::offer() {
    if (Popup) Popup->setActive(!isCheckRate);
    else eng::log("Popup_Rate: no panel set");
}

void Popup_Rate::CheckShowRate() {
    Mav_Interface* facade = Mav_Interface::current.get();
    if (!facade) {
        eng::log("Popup_Rate.CheckShowRate: no service facade in the scene");
        return;
    }
    auto* game = Ovrin::GameMng::GameCtr::GameCtr::instance.get();
    if (!game) {
        eng::log("Popup_Rate.CheckShowRate: no game controller in the scene");
        return;
    }
    if (countedLevel_ && countedLevel_.get() == game->newObj.get() && countedIndex_ == game->_index) return;
    // Recorded before the phases split, so a win that leads to no offer is also counted just once.
    countedLevel_ = game->newObj;
    countedIndex_ = game->_index;
    if (isshowrate) {
        // The new count is stored before the test, so it survives a restart. With indexShowRate 3,
        // a counter of 2 stops here, while 3 makes the offer and starts again from 0.
        const int counter = Variables::nextCount(Variables::indexRate());
        Variables::indexRate(counter);
        if (counter < facade->indexShowRate) return;
        offer();
        Variables::indexRate(0);
        return;
    }
    // After a win of level 5, _index is already 6, so levelRate is 5.
    levelRate = game->_index - 1;
    if (levelRate != facade->indexStartShowRate) return;
    offer();
    isshowrate = true;
    save();
    saveShowrate();
}

void Popup_Rate::_OnclickBtnRate() {
    isCheckRate = true;
    // Saved before the rating call, so the press is remembered however that call ends.
    save();
    if (Mav_Interface::current) Mav_Interface::current->RateInApp();
    else eng::log("Popup_Rate: no service facade to rate through");
    Close();
}

void Popup_Rate::describe(eng::ComponentType<Popup_Rate>& t) {
    t.base<PopupBase>()
        .field("levelRate", &Popup_Rate::levelRate)
        .method("CheckShowRate", &Popup_Rate::CheckShowRate)
        .method("_OnclickBtnRate", &Popup_Rate::_OnclickBtnRate);
}
