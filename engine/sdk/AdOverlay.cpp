/*
 * Drives the advert agent once per frame and paints whatever it reports as open. run() pumps the
 * agent, tests a new press against the close button or the banner, and blanks the pointer frame
 * when an advert took the press. contribute() reads the same agent state and adds screen-space
 * items for it. Both derive their geometry from AdLayout::forScreen, so the drawn and the
 * pressable areas agree as long as both are given the same screen size.
 */
#include "engine/sdk/AdOverlay.hpp"

#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"

#include <cmath>
#include <string>

namespace eng::sdk {

AdLayout AdLayout::forScreen(float w, float h, BannerPosition banner) {
    AdLayout l;
    // A tenth of the width of the largest 9:16 portrait area that fits, so wide screens do not
    // inflate the controls. At 1080x1920 unit is 108, the close radius 64.8 and the banner
    // 960x150; at 1920x1080 unit drops to 60.75.
    const float unit = std::min(w, h * 9.0f / 16.0f) / 10.0f;
    l.closeRadius = unit * 0.6f;
    l.closeCentre = {w - unit * 1.0f, h - unit * 1.0f};
    l.bannerSize = {std::min(w, unit * 10.0f * 320.0f / 360.0f), unit * 10.0f * 50.0f / 360.0f};
    l.bannerCentre = {w * 0.5f, banner == BannerPosition::Top ? h - l.bannerSize.y * 0.5f : l.bannerSize.y * 0.5f};
    return l;
}

void AdOverlay::run(Scene&) {
    AdNetwork& ads = AdNetwork::agent();
    // Pumped first, so the state read below already includes this frame's time step.
    ads.pump(Time::unscaledDelta());
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const AdLayout l = AdLayout::forScreen(w, h, ads.bannerPosition());
    const PointerFrame p = Input::pointer();
    if (ads.showing() != AdNetwork::Showing::None) {
        if (p.wentDown) {
            // The press area reaches 30% past the radius, 84.24 pixels for a radius of 64.8.
            // Whether closing is allowed yet is left to the agent.
            if (glm::distance(p.position, l.closeCentre) <= l.closeRadius * 1.3f) ads.pressClose();
            else ads.pressBody();
        }
        // The game does not see touches on a full-screen advert.
        PointerFrame swallowed;
        swallowed.position = p.position;
        // Only the position survives in the new frame, so systems that read Input after this one
        // see no press.
        Input::setFrame(swallowed);
        return;
    }
    if (p.wentDown && ads.bannerVisible()) {
        const glm::vec2 d = glm::abs(p.position - l.bannerCentre);
        if (d.x <= l.bannerSize.x * 0.5f && d.y <= l.bannerSize.y * 0.5f) {
            ads.pressBanner();
            PointerFrame swallowed;
            swallowed.position = p.position;
            Input::setFrame(swallowed);
        }
    }
}

namespace {
DrawItem rect(glm::vec2 centre, glm::vec2 size, Color c) {
    DrawItem d;
    d.kind = DrawItem::Kind::Rect;
    d.space = DrawItem::Space::Screen;
    d.transform = glm::mat3(size.x, 0, 0, 0, size.y, 0, centre.x, centre.y, 1);
    d.color = c;
    d.layer = 1000;
    return d;
}
DrawItem text(glm::vec2 centre, glm::vec2 box, std::string s, float size, Color c) {
    DrawItem d;
    d.kind = DrawItem::Kind::Text;
    d.space = DrawItem::Space::Screen;
    // Unlike in rect(), the matrix carries no size: scaling here would stretch the glyphs, so the
    // box travels in boxSize.
    d.transform = glm::mat3(1, 0, 0, 0, 1, 0, centre.x, centre.y, 1);
    d.boxSize = box;
    d.text = std::move(s);
    d.font = "NotoSans-Bold";
    d.fontSize = size;
    d.color = c;
    d.layer = 1000;
    return d;
}
} // namespace

void AdOverlay::contribute(Scene&, DrawList& list) {
    AdNetwork& ads = AdNetwork::agent();
    const float w = list.screenSize.x, h = list.screenSize.y;
    const AdLayout l = AdLayout::forScreen(w, h, ads.bannerPosition());
    const float unit = l.closeRadius / 0.6f;
    if (ads.bannerVisible()) {
        list.items.push_back(rect(l.bannerCentre, l.bannerSize, Color{0.23f, 0.18f, 0.18f, 0.92f}));
        list.items.push_back(text(l.bannerCentre, l.bannerSize, "Test banner", l.bannerSize.y * 0.45f, Color{1, 0.97f, 0.94f, 1}));
    }
    if (ads.showing() == AdNetwork::Showing::None) return;
    // Opaque, as a real full-screen advert is: nothing of the game under it is drawn again.
    list.items.push_back(rect({w * 0.5f, h * 0.5f}, {w, h}, Color{0.16f, 0.13f, 0.13f, 1}));
    list.items.push_back(rect({w * 0.5f, h * 0.5f}, {w * 0.8f, h * 0.45f}, Color{1.0f, 0.97f, 0.94f, 1}));
    const bool interstitial = ads.showing() == AdNetwork::Showing::Interstitial;
    list.items.push_back(text({w * 0.5f, h * 0.58f}, {w * 0.7f, unit * 2}, interstitial ? "Test advertisement" : "Test video",
                              unit * 0.9f, Color{0.23f, 0.18f, 0.18f, 1}));
    std::string status;
    if (interstitial) {
        const float wait = ads.closeIn();
        // Rounding up keeps 0 off the countdown: 2.3 seconds left reads 3, and 0.2 still reads 1.
        status = wait > 0 ? "You can close this in " + std::to_string(static_cast<int>(std::ceil(wait))) : "Tap X to close";
    } else {
        const float left = ads.rewardIn();
        status = left > 0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) : "Reward earned! Tap X";
    }
    list.items.push_back(text({w * 0.5f, h * 0.45f}, {w * 0.7f, unit * 1.5f}, status, unit * 0.6f, Color{0.23f, 0.18f, 0.18f, 1}));
    // Affects the colour only: grey while an interstitial still counts down, red otherwise,
    // rewarded videos included.
    const bool closable = !interstitial || ads.closeIn() <= 0.0f;
    list.items.push_back(rect(l.closeCentre, glm::vec2(l.closeRadius * 2), closable ? Color{0.91f, 0.36f, 0.36f, 1} : Color{0.55f, 0.6f, 0.68f, 1}));
    list.items.push_back(text(l.closeCentre, glm::vec2(l.closeRadius * 2), "X", l.closeRadius * 1.2f, Color{1, 1, 1, 1}));
}

} // namespace eng::sdk
