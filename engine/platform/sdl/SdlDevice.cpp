/*
 * Turns device requests into platform calls, each with a fallback or a plain false on failure. A
 * vibration goes to the browser on the web, then to the rumble device, and when neither accepts it
 * the camera shake is restarted. The Rumble and CameraShake are shared with their other holders,
 * so closing the Rumble elsewhere simply makes later vibrations fall through to the shake.
 */
#include "engine/platform/sdl/SdlDevice.hpp"

#include "engine/core/Log.hpp"

#include <cmath>
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/Browser.hpp"
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

namespace eng::sdl {

glm::vec2 CameraShake::offset() const {
    if (!active()) return {0, 0};
    // Falls from 1 to 0 over the duration: at 0.1 s of 0.2 it is 0.5, halving the swing to 0.03
    // units across.
    const float fade = 1.0f - elapsed_ / duration;
    const float t = elapsed_ * 2.0f * 3.14159265f;
    return amplitude * fade * glm::vec2(std::sin(t * 31.0f), 0.6f * std::cos(t * 23.0f));
}

bool networkInterfaceUp() {
#ifdef __EMSCRIPTEN__
    return web::online(); // a page sees no interfaces; the browser knows
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        // An interface may be listed without an address, so the pointer is tested before its
        // family is read.
        if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
        up = i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6;
    }
    freeifaddrs(list);
    return up;
#endif
}

std::shared_ptr<Rumble> Rumble::open() {
    auto r = std::make_shared<Rumble>();
    // Remembered so that close() quits the subsystems only if this call started them; on failure
    // the caller still gets an object, with nothing available.
    r->subsystems_ = SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) == 0;
    if (!r->subsystems_) return r;
    for (int i = 0; i < SDL_NumHaptics() && !r->haptic_; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) r->haptic_ = h;
        else if (h) SDL_HapticClose(h);
    }
    // Skipped when a haptic device was found, so at most one device is held open.
    for (int i = 0; i < SDL_NumJoysticks() && !r->available(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (c && SDL_GameControllerHasRumble(c) == SDL_TRUE) r->controller_ = c;
        else if (c) SDL_GameControllerClose(c);
    }
    if (r->available()) log("vibration: rumble device found");
    return r;
}

bool Rumble::play() {
    if (haptic_ && SDL_HapticRumblePlay(haptic_, 0.75f, vibrationMs) == 0) return true;
    // 0xC000 of 0xFFFF is about 0.75, matching the haptic strength.
    return controller_ && SDL_GameControllerRumble(controller_, 0xC000, 0xC000, vibrationMs) == 0;
}

void Rumble::close() {
    if (haptic_) SDL_HapticClose(haptic_);
    if (controller_) SDL_GameControllerClose(controller_);
    // Cleared so that the destructor can call close() again harmlessly.
    haptic_ = nullptr;
    controller_ = nullptr;
    if (subsystems_) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
    subsystems_ = false;
}

SdlDevice::SdlDevice(std::shared_ptr<Rumble> rumble, std::shared_ptr<CameraShake> shake, UrlOpener opener)
    : rumble_(std::move(rumble)), shake_(std::move(shake)), opener_(std::move(opener)) {}

void SdlDevice::vibrate() {
#ifdef __EMSCRIPTEN__
    if (web::vibrate(static_cast<int>(Rumble::vibrationMs))) return;
#endif
    if (rumble_ && rumble_->play()) return;
    if (shake_) shake_->start();
}

bool SdlDevice::openUrl(const std::string& url) {
    if (opener_) return opener_(url);
#ifdef __EMSCRIPTEN__
    return web::openInNewTab(url);
#endif
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    log(std::string("link could not be opened: ") + SDL_GetError());
    return false;
}

} // namespace eng::sdl
