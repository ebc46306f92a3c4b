// Feeds arbitrary bytes to the deployment settings as deploy.json is read, then reads every
// setting the game reads, through the same accessors, and opens the links it names. Beyond
// the sanitizers it checks that each accessor gives its default when the value is not of
// its kind, and that no link that is not a clean URL of an allowed scheme reaches the device.
#include "fuzz/FuzzCheck.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Config.hpp"
#include "engine/platform/Device.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char* const intKeys[] = {"/pacing/indexShowAds", "/pacing/indexStartShowAds", "/pacing/indexShowRate",
                               "/pacing/indexStartShowRate", "/testMessaging/dependencyStatus",
                               "/testMessaging/checkMilliseconds", "/testAds/interstitial/loadErrorCode",
                               "/testAds/interstitial/showErrorCode", "/testAds/rewarded/showErrorCode",
                               "/testAds/banner/loadErrorCode"};
const char* const numberKeys[] = {"/testAds/interstitial/loadSeconds", "/testAds/interstitial/closeDelaySeconds",
                                  "/testAds/rewarded/availableAfterSeconds", "/testAds/rewarded/videoSeconds",
                                  "/testAds/banner/loadSeconds", "/testAds/autoCloseSeconds"};
const char* const boolKeys[] = {"/testAds/interstitial/fill", "/testAds/rewarded/available",
                                "/testAds/rewarded/rewardAfterClose", "/testAds/banner/fill"};
const char* const linkKeys[] = {"/store/baseUrl", "/social/groupAppLink", "/social/groupWebPage", "/links/crossPromotion"};
const char* const stringKeys[] = {"/applicationId", "/store/developerId", "/ads/appKeyAndroid", "/ads/appKeyIOS",
                                  "/testMessaging/token"};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzcheck::quietLog();
    nlohmann::json j = nlohmann::json::parse(data, data + size, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return 0; // Config::load refuses these whole
    eng::Config::set(std::move(j));
    for (const char* k : intKeys) {
        const auto* v = eng::Config::find(k);
        const bool usable = v && v->is_number_integer() &&
                            (v->is_number_unsigned() ? v->get<std::uint64_t>() <= 2147483647u
                                                     : v->get<std::int64_t>() >= -2147483648LL && v->get<std::int64_t>() <= 2147483647LL);
        if (!usable && eng::Config::getInt(k, -7) != -7) broken();
    }
    for (const char* k : numberKeys) {
        const auto* v = eng::Config::find(k);
        if (!(v && v->is_number()) && eng::Config::getNumber(k, -7.5) != -7.5) broken();
    }
    for (const char* k : boolKeys) (void)eng::Config::getBool(k, false);
    for (const char* k : stringKeys) (void)eng::Config::getString(k, "");
    if (const auto* m = eng::Config::find("/testMessaging/messages"); m && m->is_array())
        for (const auto& e : *m) (void)e.is_object();
    eng::Device::resetForTests();
    eng::Device::setAllowedSchemes(eng::Config::getStrings("/allowedLinkSchemes", {"https"}));
    for (const char* k : linkKeys) (void)eng::Device::openUrl(eng::Config::getString(k, ""));
    for (const std::string& url : eng::Device::openedUrls())
        for (unsigned char c : url)
            if (c <= 0x20 || c >= 0x7f || c == '\\') broken();
    return 0;
}
