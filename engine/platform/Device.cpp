#include "engine/platform/Device.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>
#include <cctype>

namespace eng {
namespace {
class LoggingDevice : public DeviceBackend {
public:
    void vibrate() override {}
    bool openUrl(const std::string&) override { return true; }
    bool isOnline() override { return true; }
};
struct DeviceState {
    std::unique_ptr<DeviceBackend> backend = std::make_unique<LoggingDevice>();
    std::string appId = "com.snapfit.game";
    std::vector<std::string> schemes{"https"};
    std::vector<std::string> opened;
    int onlineOverride = -1;
    int vibrations = 0;
};
DeviceState& state() {
    static DeviceState s;
    return s;
}
std::string schemeOf(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string s(url.substr(0, colon));
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.')) return {};
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
} // namespace

void Device::vibrate() {
    log("vibrate");
    ++state().vibrations;
    state().backend->vibrate();
}

bool Device::openUrl(std::string_view url) {
    auto& s = state();
    const std::string scheme = schemeOf(url);
    const bool allowed = !scheme.empty() && std::find(s.schemes.begin(), s.schemes.end(), scheme) != s.schemes.end();
    if (!allowed) {
        log("link refused (scheme not allowed): " + Log::escape(url));
        return false;
    }
    s.opened.emplace_back(url);
    log("open link: " + Log::escape(url));
    return s.backend->openUrl(std::string(url));
}

bool Device::isOnline() {
    auto& s = state();
    if (s.onlineOverride >= 0) return s.onlineOverride == 1;
    return s.backend->isOnline();
}

const std::string& Device::applicationId() { return state().appId; }
void Device::install(std::unique_ptr<DeviceBackend> b) {
    if (b) state().backend = std::move(b);
}
void Device::setApplicationId(std::string id) { state().appId = std::move(id); }
void Device::setAllowedSchemes(std::vector<std::string> schemes) {
    for (auto& sc : schemes)
        std::transform(sc.begin(), sc.end(), sc.begin(), [](unsigned char c) { return std::tolower(c); });
    state().schemes = std::move(schemes);
}
void Device::setOnlineOverride(int o) { state().onlineOverride = o; }
const std::vector<std::string>& Device::openedUrls() { return state().opened; }
int Device::vibrations() { return state().vibrations; }
void Device::resetForTests() {
    auto& s = state();
    s.opened.clear();
    s.vibrations = 0;
    s.onlineOverride = -1;
}

} // namespace eng
