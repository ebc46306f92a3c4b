/*
 * Passes the game's device requests to a replaceable backend and keeps a record of vibrations and
 * opened links. The state is built on first use with a default backend, so calls work before
 * install(). openUrl() checks the form of a link first and its scheme second, and only then calls
 * the backend.
 */
#include "engine/platform/Device.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>
#include <cctype>

namespace eng {
namespace {
// The log lines come from Device itself, so this backend only has to answer as a working, online
// device would.
class LoggingDevice : public DeviceBackend {
public:
    void vibrate() override {}
    bool openUrl(const std::string&) override { return true; }
    bool isOnline() override { return true; }
};
struct DeviceState {
    std::unique_ptr<DeviceBackend> backend = std::make_unique<LoggingDevice>();
    std::string appId = "com.snapfit.game";
    // Kept in lower case, because openUrl compares them exactly with the lower-case result of
    // cleanScheme.
    std::vector<std::string> schemes{"https"};
    std::vector<std::string> opened;
    // Negative leaves the answer to the backend, 1 means online, and 0 or any other positive value
    // means offline.
    int onlineOverride = -1;
    int vibrations = 0;
};
DeviceState& state() {
    static DeviceState s;
    return s;
}
// The cast matters where char is signed: isxdigit must not be given a negative value other than
// EOF.
bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// The lower-case scheme of a clean absolute URL (RFC 3986 characters only, every % followed by
// two hex digits, a host after "//"), or empty. Control characters, NUL, spaces, backslashes
// and raw non-ASCII bytes are refused rather than passed on for the system to reinterpret.
std::string cleanScheme(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == url.size()) return {};
    std::string scheme(url.substr(0, colon));
    if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return {};
    for (char c : scheme)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.')) return {};
    static constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=";
    const std::string_view rest = url.substr(colon + 1);
    // Letters and digits must also be below 0x80, since isalnum depends on the locale and could
    // accept other bytes.
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '%') {
            // Both digits must lie inside rest, so a link that ends in %4 is refused before the
            // second digit is read.
            if (i + 2 >= rest.size() || !isHex(rest[i + 1]) || !isHex(rest[i + 2])) return {};
            i += 2;
        } else if (!(std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80) &&
                   allowed.find(c) == std::string_view::npos) {
            return {};
        }
    }
    // Applies only when "//" follows the scheme; a form such as mailto has no host and passes.
    if (rest.rfind("//", 0) == 0 && (rest.size() == 2 || std::string_view("/?#").find(rest[2]) != std::string_view::npos))
        return {}; // "//" names a host; an empty one is no place to go
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme;
}
} // namespace

void Device::vibrate() {
    log("vibrate");
    ++state().vibrations;
    state().backend->vibrate();
}

bool Device::openUrl(std::string_view url) {
    auto& s = state();
    const std::string scheme = cleanScheme(url);
    if (scheme.empty()) {
        log("link refused (not a clean absolute URL): " + Log::escape(url));
        return false;
    }
    if (std::find(s.schemes.begin(), s.schemes.end(), scheme) == s.schemes.end()) {
        log("link refused (scheme not allowed): " + Log::escape(url));
        return false;
    }
    // Recorded before the backend is asked, so a link that the backend then fails to open is
    // listed too.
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
    // A null argument is ignored and the current backend stays, because the calls above use the
    // pointer without a test.
    if (b) state().backend = std::move(b);
}
void Device::setApplicationId(std::string id) { state().appId = std::move(id); }
void Device::setAllowedSchemes(std::vector<std::string> schemes) {
    // Lowered here so that the caller may use either case. An empty list makes openUrl refuse each
    // link.
    for (auto& sc : schemes)
        std::transform(sc.begin(), sc.end(), sc.begin(), [](unsigned char c) { return std::tolower(c); });
    state().schemes = std::move(schemes);
}
void Device::setOnlineOverride(int o) { state().onlineOverride = o; }
const std::vector<std::string>& Device::openedUrls() { return state().opened; }
int Device::vibrations() { return state().vibrations; }
// Resets the records and the online override only; the backend, application id and allowed schemes
// stay as they were set.
void Device::resetForTests() {
    auto& s = state();
    s.opened.clear();
    s.vibrations = 0;
    s.onlineOverride = -1;
}

} // namespace eng
