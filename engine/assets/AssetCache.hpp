#pragma once
// Assets named by their path relative to the assets folder ("sprites/piece.svg"):
// read once, shared, and released when nothing holds them any more.
#include "engine/audio/AudioClip.hpp"
#include "engine/render/Sprite.hpp"

#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace eng {

class Assets {
public:
    // The folder asset names are relative to (default "assets"); the app sets it from --data.
    static void setRoot(std::string dir);
    static const std::string& root();
    // True for a relative name that stays inside the folder: no leading '/', no "..",
    // no empty part, no backslash or control character.
    static bool isSafeName(std::string_view name);
    // Absolute path of an existing file with that name; nullopt and a reason otherwise.
    static std::optional<std::string> resolve(std::string_view name, std::string& error);
};

// A font is only its resolved file; the front end opens it at the sizes it draws.
struct Font {
    std::string name; // as templates name it: "NotoSans-Bold" or "fonts/Some.ttf"
    std::string path; // absolute path of the .ttf
};

// How one asset kind is read. Another module adds a kind by specialising it beside the type:
//   template <> struct AssetLoader<SkeletonData> {
//       static std::shared_ptr<const SkeletonData> load(std::string_view name, std::string& error);
//   };
// after which AssetCache::get<SkeletonData> works and template fields of type
// std::shared_ptr<const SkeletonData> read an asset name.
template <class T> struct AssetLoader;

template <class T>
concept LoadableAsset = requires(std::string_view name, std::string& error) {
    { AssetLoader<T>::load(name, error) } -> std::convertible_to<std::shared_ptr<const T>>;
};

// SVG: size from the root <svg>'s viewBox (else width/height) / 100; pivot from an optional
// data-pivot="x y" (0..1 from the lower left), else the centre.
template <> struct AssetLoader<Sprite> {
    static std::shared_ptr<const Sprite> load(std::string_view name, std::string& error);
};
// WAV or OGG, through loadAudioClip.
template <> struct AssetLoader<AudioClip> {
    static std::shared_ptr<const AudioClip> load(std::string_view name, std::string& error);
};
// A bare name ("NotoSans-Bold") is looked up as fonts/<name>.ttf in the assets folder, then in
// Debian's Noto folder; a name with a '/' is a path in the assets folder.
template <> struct AssetLoader<Font> {
    static std::shared_ptr<const Font> load(std::string_view name, std::string& error);
};

// Reads the sprite facts from SVG text (the first 64 KiB are enough); false and a reason otherwise.
bool readSvgHeader(std::string_view svg, Sprite& out, std::string& error);

class AssetCache {
public:
    // The asset of that kind and name, shared with every other holder; null and a reason
    // when it cannot be read. Only live assets are kept: a dropped one is read again.
    template <LoadableAsset T> static std::shared_ptr<const T> get(std::string_view name, std::string& error) {
        const std::string key = keyFor(name);
        if (auto hit = find(typeid(T), key)) return std::static_pointer_cast<const T>(hit);
        std::shared_ptr<const T> loaded = AssetLoader<T>::load(name, error);
        if (loaded) store(typeid(T), key, loaded);
        return loaded;
    }
    // Assets of any kind still held by someone.
    static std::size_t liveCount();
    // Forgets every entry (holders keep theirs); tests start clean with it.
    static void clear();

private:
    static std::string keyFor(std::string_view name);
    static std::shared_ptr<const void> find(std::type_index kind, const std::string& key);
    static void store(std::type_index kind, const std::string& key, std::shared_ptr<const void> asset);
};

} // namespace eng
