#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Node.hpp"
#include "ui/PopupBase.hpp"

// Asks the player to rate the game: first after the win of the start level, then every
// few wins, until the rate button has been pressed once. Both phases survive restarts.
class Popup_Rate : public Ovrin::GameMng::GameCtr::Popup::PopupBase {
public:
    // Its base, template fields and bindable methods.
    static void describe(eng::ComponentType<Popup_Rate>& t);

    static inline eng::Ref<Popup_Rate> instance;
    bool isshowrate = false;  // the first offer has been made ("isshowrate")
    bool isCheckRate = false; // the player has pressed the rate button ("isCheckRate")
    int levelRate = 0;        // level just won, as of the last check before the first offer

    // Once per won level, after the current level number has moved past the won one.
    void CheckShowRate();
    void _OnclickBtnRate();

    virtual void load();
    virtual void save();
    virtual void loadShowrate();
    virtual void saveShowrate();

protected:
    void onCreate() override;

private:
    void offer(); // shows the panel directly: a rating offer does not block the level
    // The won level last counted: the live level object and the level number after its win.
    // A check that finds both unchanged (next pressed again on "coming soon") is no new win.
    eng::Ref<eng::Node> countedLevel_;
    int countedIndex_ = 0;
};
