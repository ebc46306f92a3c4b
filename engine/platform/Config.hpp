#pragma once
// Deployment settings (assets/config/deploy.json or --config FILE): advertisement keys,
// pacing numbers, link targets, the test advertisement network's behaviour. Never in code.
//
// Every value is read through a checked accessor with a default: a key that is missing or of
// another type gives the default and one log line (once per key, however often it is read).
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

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
    // A list of strings; the fallback when absent or not a list, entries of another type left out.
    static std::vector<std::string> getStrings(const std::string& pointer, const std::vector<std::string>& fallback);
    // The value itself, or null when absent (logged like the others); never an invalid reference.
    static const nlohmann::json* find(const std::string& pointer);
};

} // namespace eng
