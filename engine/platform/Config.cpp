/*
 * Holds one settings object for the whole process and reads values from it with a type check and a
 * default. load and set replace the object and forget which problems were already logged, so new
 * settings are reported afresh. The typed getters find their value through at(), which notes a
 * missing key, and note a wrong type themselves.
 */
#include "engine/platform/Config.hpp"

#include "engine/core/Log.hpp"

#include <fstream>
#include <limits>
#include <mutex>
#include <set>

namespace eng {
namespace {
// Built on first use, so a call made before any load finds an empty object and gets its defaults.
nlohmann::json& settings() {
    static nlohmann::json j = nlohmann::json::object();
    return j;
}

// Guards told only. The settings have no lock, so they must not be replaced while another thread
// reads them.
std::mutex toldMutex;
std::set<std::string> told;

void forgetTold() {
    std::lock_guard lock(toldMutex);
    told.clear();
}

// One line per key and kind of problem, so a value read every frame does not flood the log.
void note(const std::string& pointer, const std::string& problem, const std::string& fallback) {
    {
        // Pointer and problem form the key together, so one setting can log several different
        // problems once each. The block ends before log() is called, so the lock is not held while
        // logging.
        std::lock_guard lock(toldMutex);
        if (!told.insert(pointer + "\n" + problem).second) return;
    }
    log("config: " + Log::escape(pointer) + " " + problem + "; using " + Log::escape(fallback));
}

// The result points into settings() and is no longer valid once load or set replaces the object. A
// malformed pointer, such as one without its leading slash, makes json_pointer throw and is
// reported as missing.
const nlohmann::json* at(const std::string& pointer, const std::string& fallback) {
    try {
        const nlohmann::json::json_pointer p(pointer);
        const auto& r = settings();
        if (r.contains(p)) return &r.at(p);
    } catch (const nlohmann::json::exception&) {
    }
    note(pointer, "is missing", fallback);
    return nullptr;
}

std::string typeName(const nlohmann::json& v) { return v.type_name(); }

template <class T> std::string shownValue(const T& v) {
    if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
    else if constexpr (std::is_same_v<T, std::string>) return "\"" + v + "\"";
    else return nlohmann::json(v).dump();
}
} // namespace

bool Config::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        log("config: cannot open " + Log::escape(path));
        return false;
    }
    // The last argument turns off exceptions, so a syntax error comes back as a discarded value
    // and the next test catches it. On failure the earlier settings stay in force.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        log("config: " + Log::escape(path) + " is not a JSON object");
        return false;
    }
    settings() = std::move(j);
    forgetTold();
    return true;
}

void Config::set(nlohmann::json value) {
    // Any value that is not an object becomes an empty object without a log line, and later reads
    // then give their defaults.
    settings() = value.is_object() ? std::move(value) : nlohmann::json::object();
    forgetTold();
}
const nlohmann::json& Config::root() { return settings(); }

// The word only completes the log line; the caller receives null.
const nlohmann::json* Config::find(const std::string& p) { return at(p, "nothing"); }

int Config::getInt(const std::string& p, int fallback) {
    const auto* v = at(p, shownValue(fallback));
    if (!v) return fallback;
    // True for unsigned values too. With a 32-bit int, 3000000000 is out of range and gives the
    // fallback, while 3.0 is held as floating point and ends at the last note.
    if (v->is_number_integer()) {
        // Both signed and unsigned values are held in 64 bits; anything past int is refused.
        if (v->is_number_unsigned() ? v->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                                    : v->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                          v->get<std::int64_t>() <= std::numeric_limits<int>::max())
            return static_cast<int>(v->get<std::int64_t>());
        note(p, "is out of range", shownValue(fallback));
        return fallback;
    }
    note(p, "is a " + typeName(*v) + ", not a whole number", shownValue(fallback));
    return fallback;
}
double Config::getNumber(const std::string& p, double fallback) {
    const auto* v = at(p, shownValue(fallback));
    // Whole numbers are accepted as well, so 2 is read as 2.0.
    if (v && v->is_number()) return v->get<double>();
    if (v) note(p, "is a " + typeName(*v) + ", not a number", shownValue(fallback));
    return fallback;
}
bool Config::getBool(const std::string& p, bool fallback) {
    const auto* v = at(p, shownValue(fallback));
    if (v && v->is_boolean()) return v->get<bool>();
    if (v) note(p, "is a " + typeName(*v) + ", not true or false", shownValue(fallback));
    return fallback;
}
std::string Config::getString(const std::string& p, const std::string& fallback) {
    const auto* v = at(p, shownValue(fallback));
    if (v && v->is_string()) return v->get<std::string>();
    if (v) note(p, "is a " + typeName(*v) + ", not a string", shownValue(fallback));
    return fallback;
}
std::vector<std::string> Config::getStrings(const std::string& p, const std::vector<std::string>& fallback) {
    const auto* v = at(p, shownValue(fallback));
    if (!v) return fallback;
    if (!v->is_array()) {
        note(p, "is a " + typeName(*v) + ", not a list", shownValue(fallback));
        return fallback;
    }
    // An empty list in the settings is returned as such and does not bring in the fallback.
    std::vector<std::string> out;
    for (const auto& e : *v) {
        if (e.is_string()) out.push_back(e.get<std::string>());
        else note(p, "holds a " + typeName(e) + " among its strings", "the strings only");
    }
    return out;
}

} // namespace eng
