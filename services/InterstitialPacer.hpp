#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

// Decides at each win whether a level-end interstitial is requested: first at the
// configured start level, then every configured number of wins; progress is stored.
class InterstitialPacer : public eng::Component {
public:
    static inline eng::Ref<InterstitialPacer> instance;
    int LevelAds = 0;
    int levelFirstShow = 0;

    void ShowInterAds();
    eng::Routine ShowAds();

protected:
    void onCreate() override;
};
