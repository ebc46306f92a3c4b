#pragma once
// The device on SDL: vibration through a rumble-capable haptic device or game controller
// (else a short camera shake stands in), links through the system's browser, and
// reachability from the network interfaces.
#include "engine/platform/Device.hpp"

#include <SDL.h>

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace eng::sdl {

// A short decaying wobble of the camera, in world units.
class CameraShake {
public:
    static constexpr float duration = 0.2f;
    static constexpr float amplitude = 0.06f;
    void start() { elapsed_ = 0.0f; }
    void advance(float seconds) {
        if (elapsed_ < duration) elapsed_ += seconds;
    }
    bool active() const { return elapsed_ < duration; }
    glm::vec2 offset() const;

private:
    float elapsed_ = duration;
};

// The first haptic device or game controller that can rumble. Shared between the device
// backend and the app, which closes it before SDL shuts down (the installed backend may
// live on after that).
class Rumble {
public:
    static constexpr Uint32 vibrationMs = 300; // the usual length of a phone's default buzz
    static std::shared_ptr<Rumble> open();
    ~Rumble() { close(); }
    bool available() const { return haptic_ || controller_; }
    bool play();
    void close();

private:
    SDL_Haptic* haptic_ = nullptr;
    SDL_GameController* controller_ = nullptr;
    bool subsystems_ = false;
};

// True when some network interface other than loopback is up and has an address.
bool networkInterfaceUp();

class SdlDevice : public DeviceBackend {
public:
    using UrlOpener = std::function<bool(const std::string&)>;

    // `rumble` and `shake` may be null; links go to SDL_OpenURL unless `opener` is given.
    SdlDevice(std::shared_ptr<Rumble> rumble, std::shared_ptr<CameraShake> shake, UrlOpener opener = {});

    void vibrate() override;
    bool openUrl(const std::string& url) override;
    bool isOnline() override { return networkInterfaceUp(); }

private:
    std::shared_ptr<Rumble> rumble_;
    std::shared_ptr<CameraShake> shake_;
    UrlOpener opener_;
};

} // namespace eng::sdl
