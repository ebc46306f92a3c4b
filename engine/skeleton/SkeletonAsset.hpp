#pragma once
// Skeleton data as an asset kind: template fields of type
// std::shared_ptr<const SkeletonData> read a name such as "skeletons/boy.json".
#include "engine/assets/AssetCache.hpp"
#include "engine/skeleton/SkeletonData.hpp"

namespace eng {

template <> struct AssetLoader<SkeletonData> {
    static std::shared_ptr<const SkeletonData> load(std::string_view name, std::string& error) {
        auto file = Assets::resolve(name, error);
        if (!file) return nullptr;
        SkeletonLoadResult r = SkeletonData::load(*file, Assets::root(), [](const std::string& sprite, std::string& err) {
            return AssetCache::get<Sprite>(sprite, err);
        });
        if (!r) error = r.error;
        return r.data;
    }
};

} // namespace eng
