#pragma once
// Shows the test network's adverts over everything and keeps the pointer from the
// game while one is open, as a full-screen advert does on a phone.
#include "engine/core/Scene.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/sdk/AdNetwork.hpp"

namespace eng::sdk {

struct AdLayout {
    glm::vec2 closeCentre;
    float closeRadius;
    glm::vec2 bannerCentre;
    glm::vec2 bannerSize;
    static AdLayout forScreen(float w, float h, BannerPosition banner);
};

class AdOverlay : public SceneSystem, public DrawContributor {
public:
    Phase phase() const override { return Phase::Input; }
    int order() const override { return -100; }
    void run(Scene& scene) override;
    int drawPass() const override { return 300; }
    void contribute(Scene& scene, DrawList& list) override;
};

} // namespace eng::sdk
