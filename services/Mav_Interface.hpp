#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

#include <functional>
#include <string>

// The one door to outside services: advertisements (through Mav_Ads), the rate
// action and the outbound links. Pacing numbers and link targets are deployment
// settings (deploy.json); template values are used only where the settings are silent.
class Mav_Interface : public eng::Component {
public:
    // Its base, template fields and bindable methods.
    static void describe(eng::ComponentType<Mav_Interface>& t);

    static inline eng::Ref<Mav_Interface> current;
    std::string linkPush;
    int indexShowAds = 0;
    int indexStartShowAds = 0;
    int indexShowRate = 0;
    int indexStartShowRate = 0;

    void ShowInterAds(const std::string& where, int level);
    void ShowRewardAds(std::function<void()> callback, const std::string& where, int level);
    void LoadBanner(int position); // 1 = top, anything else = bottom
    void ShowBanner(const std::string& where, int level);
    void DestroyBanner();
    void RateInApp();
    void ShowReviewInApp();
    void OpenUpdate();
    void OpenMoreGame();
    void JoinGroup();
    void OnOpenGamePush();

    // The store page of the running game ("/store/apps/details?id=<application id>").
    static std::string StorePageLink();
    static std::string DeveloperPageLink();

protected:
    void onCreate() override;

private:
    eng::Routine WaitReview();
};

// Keeps its node (and what hangs under it) across scene loads.
class Mav_KeepObjects : public eng::Component {
public:
protected:
    void onCreate() override;
};
