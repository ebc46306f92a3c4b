/*
 * Paces interstitials by wins, in two phases told apart by the stored `isShowFirstLevel`. Until it
 * is 1, only a win at the start level makes a request; afterwards a stored counter decides. Both
 * phases end in a short routine that asks `Mav_Interface` for the ad.
 */
#include "services/InterstitialPacer.hpp"

#include "engine/core/Log.hpp"
#include "game/GameCtr.hpp"
#include "game/Single.hpp"
#include "game/Variables.hpp"
#include "services/Mav_Interface.hpp"

void InterstitialPacer::onCreate() { snapfit::registerOrDestroySelf(instance, *this); }

void InterstitialPacer::ShowInterAds() {
    namespace gc = Ovrin::GameMng::GameCtr;
    if (!gc::GameCtr::instance || !Mav_Interface::current) {
        eng::log("interstitial pacing skipped: no game controller or service facade");
        return;
    }
    LevelAds = gc::GameCtr::instance->_index - 1;
    const int shownFirst = Variables::GetInt("isShowFirstLevel");
    levelFirstShow = Mav_Interface::current->indexStartShowAds;
    if (shownFirst == 1) {
        Variables::indexPurchase(Variables::nextCount(Variables::indexPurchase()));
        if (Variables::indexPurchase() >= Mav_Interface::current->indexShowAds) {
            startRoutine(ShowAds());
            // The count restarts at the request, whether or not an ad is then shown.
            Variables::indexPurchase(0);
        }
        return;
    }
    // An exact match: with a start level of 5, `_index` 6 makes the request and `_index` 7 does
    // not.
    if (LevelAds == levelFirstShow) {
        startRoutine(ShowAds());
        Variables::SetInt("isShowFirstLevel", 1);
    }
}

eng::Routine InterstitialPacer::ShowAds() {
    co_await eng::wait(0.2f);
    // Looked up again because the facade may have gone during the wait.
    if (Mav_Interface::current) Mav_Interface::current->ShowInterAds("inter_LevelSelection", Variables::ReachedLevel());
}
