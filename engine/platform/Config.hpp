#pragma once
// Deployment settings (assets/config/deploy.json or --config FILE): advertisement keys,
// pacing numbers, link targets, the test advertisement network's behaviour. Never in code.
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

class Config {
public:
    // Replaces the settings with the file's object; false and a log line when it cannot be read.
    static bool load(const std::string& path);
    static void set(nlohmann::json value);
    static const nlohmann::json& root();
    // Value at a JSON pointer ("/ads/indexShowAds"), or the fallback when absent or of another type.
    static int getInt(const std::string& pointer, int fallback);
    static double getNumber(const std::string& pointer, double fallback);
    static bool getBool(const std::string& pointer, bool fallback);
    static std::string getString(const std::string& pointer, const std::string& fallback);
};

} // namespace eng
