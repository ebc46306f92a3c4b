#pragma once
// What the game asks of the device: vibration, links, reachability, its identifier.
// The front end installs a backend; the default one only logs, for headless runs.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class DeviceBackend {
public:
    virtual ~DeviceBackend() = default;
    virtual void vibrate() = 0;                       // one vibration of the platform's default length
    virtual bool openUrl(const std::string& url) = 0; // already checked against the allowed schemes
    virtual bool isOnline() = 0;
};

class Device {
public:
    // Logs "vibrate" and asks the backend.
    static void vibrate();
    // Opens the link only when it is a clean absolute URL (no control characters, spaces,
    // backslashes or raw non-ASCII bytes; % followed by two hex digits) of an allowed scheme;
    // a refused link logs one line.
    static bool openUrl(std::string_view url);
    static bool isOnline();
    static const std::string& applicationId();

    static void install(std::unique_ptr<DeviceBackend> backend);
    static void setApplicationId(std::string id);
    static void setAllowedSchemes(std::vector<std::string> schemes);
    // Forces reachability (--online / --offline); nullopt-like -1 = ask the backend.
    static void setOnlineOverride(int override01);
    // Links handed to the backend so far (tests and headless runs read them).
    static const std::vector<std::string>& openedUrls();
    static int vibrations();
    static void resetForTests();
};

} // namespace eng
