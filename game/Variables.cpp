/*
 * Maps each getter and setter pair to one string key in the engine's integer preferences. Both
 * halves of a pair must use the same spelling, and changing a key leaves values already saved
 * under the old one unread.
 */
#include "game/Variables.hpp"

#include "engine/prefs/Prefs.hpp"

#include <limits>

// startLevelFromStore tests this same key through HasKey before reading it, so the two literals
// must stay equal.
int Variables::ReachedLevel() { return GetInt("ReachedLevel"); }
void Variables::ReachedLevel(int v) { SetInt("ReachedLevel", v); }
int Variables::IsMutedSound() { return GetInt("isMutedSound"); }
void Variables::IsMutedSound(int v) { SetInt("isMutedSound", v); }
int Variables::IsMutedMusic() { return GetInt("isMutedMusic"); }
void Variables::IsMutedMusic(int v) { SetInt("isMutedMusic", v); }
int Variables::IsVibration() { return GetInt("isVibration"); }
void Variables::IsVibration(int v) { SetInt("isVibration", v); }
int Variables::indexLanguage() { return GetInt("indexLanguage"); }
void Variables::indexLanguage(int v) { SetInt("indexLanguage", v); }
// The key is not the method's name: callers using HasKey or GetInt directly need "isPurchase".
int Variables::indexPurchase() { return GetInt("isPurchase"); }
void Variables::indexPurchase(int v) { SetInt("isPurchase", v); }
int Variables::indexRate() { return GetInt("isRate"); }
void Variables::indexRate(int v) { SetInt("isRate", v); }
int Variables::indexPush() { return GetInt("isPush"); }
void Variables::indexPush(int v) { SetInt("isPush", v); }

int Variables::nextCount(int stored) {
    if (stored < 0) return 1;
    // A stored 7 gives 8; the maximum int is returned as is, because adding one would overflow.
    return stored == std::numeric_limits<int>::max() ? stored : stored + 1;
}

bool Variables::HasKey(const std::string& key) { return eng::Prefs::has(key); }
int Variables::GetInt(const std::string& key) { return eng::Prefs::getInt(key); }
void Variables::SetInt(const std::string& key, int v) { eng::Prefs::setInt(key, v); }
