/*
 * Gives the game one place to ask for ads, ratings and outside links. Ad calls are passed to
 * `Mav_Ads::Current` and come to nothing when no wrapper exists. Link calls build or read an
 * address and hand it to the device. `onCreate` must run before the pacing numbers are used,
 * because it lays the deployment settings over the template values.
 */
#include "services/Mav_Interface.hpp"

#include "engine/assets/Registry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Config.hpp"
#include "engine/platform/Device.hpp"
#include "services/Mav_Ads.hpp"

#include <cctype>
#include <cstdio>

namespace {
// Query values come from settings and the installed package: encode them so they
// cannot change the link's shape.
std::string encodeQueryValue(const std::string& v) {
    std::string out;
    // Unsigned on purpose: a byte above 127 held in a signed char would be negative, which
    // `std::isalnum` does not accept.
    for (unsigned char c : v) {
        // These are the characters a link may carry unescaped; the rest become a percent sign and
        // two hex digits, so a space gives "%20" and "&" gives "%26".
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two digits and the closing null.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}
std::string storeBase() {
    // Trailing slashes are removed because the paths appended to the base start with one; keeping
    // them would double the slash.
    std::string base = eng::Config::getString("/store/baseUrl", "");
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}
void openConfigured(const std::string& url, const char* what) {
    if (url.empty()) {
        eng::log(std::string(what) + ": no link configured in deploy.json");
        return;
    }
    eng::Device::openUrl(url);
}
} // namespace

void Mav_Interface::onCreate() {
    // The first instance wins: a later one removes its own node and returns before it can touch
    // `current` or read settings.
    if (current && current.get() != this) {
        scene().destroyNow(node());
        return;
    }
    current = eng::Ref<Mav_Interface>(this);
    // Each setting's fallback is the field's present value, so a template number survives when the
    // settings lack that key.
    indexShowAds = eng::Config::getInt("/pacing/indexShowAds", indexShowAds);
    indexStartShowAds = eng::Config::getInt("/pacing/indexStartShowAds", indexStartShowAds);
    indexShowRate = eng::Config::getInt("/pacing/indexShowRate", indexShowRate);
    indexStartShowRate = eng::Config::getInt("/pacing/indexStartShowRate", indexStartShowRate);
    linkPush = eng::Config::getString("/links/crossPromotion", linkPush);
}

// The place and level are accepted but not used: they do not reach the network.
void Mav_Interface::ShowInterAds(const std::string&, int) {
    if (Mav_Ads::Current) Mav_Ads::Current->ShowInterstitialAdNet();
    else eng::log("ShowInterAds: no advertisement wrapper in the scene");
}

// Without a wrapper the callback is dropped uncalled, so the caller must not wait for it.
void Mav_Interface::ShowRewardAds(std::function<void()> callback, const std::string&, int) {
    if (Mav_Ads::Current) Mav_Ads::Current->ShowRewardedVideoAdNet(std::move(callback));
    else eng::log("ShowRewardAds: no advertisement wrapper in the scene");
}

void Mav_Interface::LoadBanner(int position) {
    // Turns any value but 1 into 2, since `Mav_Ads::LoadBanner` ignores numbers it does not know:
    // 0 loads a bottom banner here but nothing there.
    if (Mav_Ads::Current) Mav_Ads::Current->LoadBanner(position == 1 ? 1 : 2);
}
void Mav_Interface::ShowBanner(const std::string&, int) {
    if (Mav_Ads::Current) Mav_Ads::Current->ShowBanner();
}
void Mav_Interface::DestroyBanner() {
    if (Mav_Ads::Current) Mav_Ads::Current->DestroyBanner();
}

std::string Mav_Interface::StorePageLink() {
    // An id such as "com.example.game" passes through unchanged, as letters and dots need no
    // encoding.
    return storeBase() + "/store/apps/details?id=" + encodeQueryValue(eng::Device::applicationId());
}

std::string Mav_Interface::DeveloperPageLink() {
    return storeBase() + "/store/apps/dev?id=" + encodeQueryValue(eng::Config::getString("/store/developerId", ""));
}

void Mav_Interface::RateInApp() { startRoutine(WaitReview()); }
void Mav_Interface::ShowReviewInApp() { startRoutine(WaitReview()); }

eng::Routine Mav_Interface::WaitReview() {
    // No in-app review handle is ever held in this build, so the store page is the way to rate.
    eng::log("review: no in-app review available, opening the store page");
    eng::log("package" + eng::Log::escape(eng::Device::applicationId()));
    eng::Device::openUrl(StorePageLink());
    // With no wait in the body, this statement is what makes the function a coroutine.
    co_return;
}

void Mav_Interface::OpenUpdate() { eng::Device::openUrl(StorePageLink()); }
void Mav_Interface::OpenMoreGame() { eng::Device::openUrl(DeveloperPageLink()); }

// Tries the group's app link, then falls back to its web page if the scene clock moved by at most
// one second across the first call. Readings of 12.0 and 12.4 open the page; 12.0 and 14.0 do not.
// With no app link set, that is logged and the page is still considered.
void Mav_Interface::JoinGroup() {
    const float first = eng::Time::sinceSceneLoad();
    openConfigured(eng::Config::getString("/social/groupAppLink", ""), "JoinGroup");
    const float second = eng::Time::sinceSceneLoad();
    if (second - first <= 1.0f) openConfigured(eng::Config::getString("/social/groupWebPage", ""), "JoinGroup");
}

void Mav_Interface::OnOpenGamePush() {
    // An unset promotion link is normal here, so unlike `openConfigured` it leaves no log line.
    if (linkPush.empty()) return;
    eng::Device::openUrl(linkPush);
}

void Mav_KeepObjects::onCreate() { node().setKeepAcrossLoads(true); }

// The strings are the names that templates and bindings use, so they must stay in step with the
// stored data when a member is renamed. The methods listed take no arguments.
void Mav_Interface::describe(eng::ComponentType<Mav_Interface>& t) {
    t.field("linkPush", &Mav_Interface::linkPush)
        .field("indexShowAds", &Mav_Interface::indexShowAds)
        .field("indexStartShowAds", &Mav_Interface::indexStartShowAds)
        .field("indexShowRate", &Mav_Interface::indexShowRate)
        .field("indexStartShowRate", &Mav_Interface::indexStartShowRate)
        .method("RateInApp", &Mav_Interface::RateInApp)
        .method("ShowReviewInApp", &Mav_Interface::ShowReviewInApp)
        .method("OpenUpdate", &Mav_Interface::OpenUpdate)
        .method("OpenMoreGame", &Mav_Interface::OpenMoreGame)
        .method("JoinGroup", &Mav_Interface::JoinGroup)
        .method("OnOpenGamePush", &Mav_Interface::OnOpenGamePush)
        .method("DestroyBanner", &Mav_Interface::DestroyBanner);
}
