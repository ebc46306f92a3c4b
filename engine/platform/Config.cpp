#include "engine/platform/Config.hpp"

#include "engine/core/Log.hpp"

#include <fstream>

namespace eng {
namespace {
nlohmann::json& settings() {
    static nlohmann::json j = nlohmann::json::object();
    return j;
}
const nlohmann::json* at(const std::string& pointer) {
    try {
        const nlohmann::json::json_pointer p(pointer);
        const auto& r = settings();
        return r.contains(p) ? &r.at(p) : nullptr;
    } catch (const nlohmann::json::exception&) {
        return nullptr;
    }
}
} // namespace

bool Config::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        log("config: cannot open " + Log::escape(path));
        return false;
    }
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        log("config: " + Log::escape(path) + " is not a JSON object");
        return false;
    }
    settings() = std::move(j);
    return true;
}

void Config::set(nlohmann::json value) { settings() = value.is_object() ? std::move(value) : nlohmann::json::object(); }
const nlohmann::json& Config::root() { return settings(); }

int Config::getInt(const std::string& p, int fallback) {
    const auto* v = at(p);
    return v && v->is_number_integer() ? v->get<int>() : fallback;
}
double Config::getNumber(const std::string& p, double fallback) {
    const auto* v = at(p);
    return v && v->is_number() ? v->get<double>() : fallback;
}
bool Config::getBool(const std::string& p, bool fallback) {
    const auto* v = at(p);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}
std::string Config::getString(const std::string& p, const std::string& fallback) {
    const auto* v = at(p);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

} // namespace eng
