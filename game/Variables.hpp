#pragma once
// The stored preferences the game reads and writes most: thin properties over the
// engine's integer store. Flags are turned into booleans by the components owning them.
#include <string>

class Variables {
public:
    static int ReachedLevel();
    static void ReachedLevel(int v);
    static int IsMutedSound();
    static void IsMutedSound(int v);
    static int IsMutedMusic();
    static void IsMutedMusic(int v);
    static int IsVibration();
    static void IsVibration(int v);
    static int indexLanguage();
    static void indexLanguage(int v);
    static int indexPurchase();
    static void indexPurchase(int v);
    static int indexRate();
    static void indexRate(int v);
    static int indexPush();
    static void indexPush(int v);

    // A stored counter plus one: a negative count (a damaged store) starts again from 0, and
    // the top of the range stays there rather than wrapping.
    static int nextCount(int stored);

    // Direct store access for the keys components own themselves.
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key);
    static void SetInt(const std::string& key, int v);
};
