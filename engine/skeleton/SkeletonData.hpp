#pragma once
// A skeleton as loaded from its JSON file (docs/skeleton-format.md): bones in parent-first
// order, slots in draw order with their attachments, and named animations. Loaded once,
// validated, then shared read-only by every SkeletonAnimation that shows it.
#include "engine/render/Sprite.hpp"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct BoneData {
    std::string name;
    int parent = -1; // index of an earlier bone; -1 for a root
    // Setup pose relative to the parent bone, world units and degrees.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct AttachmentData {
    std::string name;
    std::shared_ptr<const Sprite> sprite;
    // Where the sprite's pivot sits relative to the slot's bone.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::vector<AttachmentData> attachments;
    int setupAttachment = -1; // index into attachments; -1 shows nothing
};

// Keys are sorted by time. A stepped key holds its value until the next key.
struct FloatKey {
    float time = 0;
    float value = 0;
    bool stepped = false;
};
struct Vec2Key {
    float time = 0;
    float x = 0, y = 0;
    bool stepped = false;
};
struct AttachmentKey {
    float time = 0;
    int attachment = -1; // index into the slot's attachments; -1 shows nothing
};

struct BoneTimeline {
    int bone = 0;
    std::vector<FloatKey> rotate;   // degrees added to the setup rotation
    std::vector<Vec2Key> translate; // added to the setup position
    std::vector<Vec2Key> scale;     // multiplies the setup scale
};
struct SlotTimeline {
    int slot = 0;
    std::vector<AttachmentKey> attachment;
};

struct AnimationData {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
};

class SkeletonData;

struct SkeletonLoadResult {
    std::shared_ptr<const SkeletonData> data; // null when the load failed
    std::string error;                        // "file: /json/pointer: what is wrong" when it failed
    explicit operator bool() const { return data != nullptr; }
};

// Gives the sprite for an asset name such as "sprites/lv1/boy/head.svg", or null with
// `error` set when there is none.
using SpriteLoader =
    std::function<std::shared_ptr<const Sprite>(const std::string& assetName, std::string& error)>;

class SkeletonData {
  public:
    // Reads and validates `file`. Sprites are asset names under `assetsRoot`, read through
    // `sprites` when given (the asset cache), else straight from the SVG headers there.
    static SkeletonLoadResult load(const std::filesystem::path& file, const std::filesystem::path& assetsRoot,
                                   const SpriteLoader& sprites = {});
    // The same from JSON text; `source` names it in error messages.
    static SkeletonLoadResult parse(std::string_view jsonText, std::string_view source,
                                    const std::filesystem::path& assetsRoot,
                                    const SpriteLoader& sprites = {});
    // The same from an already parsed document (duplicate keys can no longer be seen).
    static SkeletonLoadResult fromJson(const nlohmann::json& document, std::string_view source,
                                       const std::filesystem::path& assetsRoot,
                                       const SpriteLoader& sprites = {});

    static constexpr int formatVersion = 1;

    const std::string& source() const { return source_; }
    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<SlotData>& slots() const { return slots_; }
    const std::vector<AnimationData>& animations() const { return animations_; }

    // Indices by name, -1 when absent.
    int findBone(std::string_view name) const;
    int findSlot(std::string_view name) const;
    int findAnimation(std::string_view name) const;
    int findAttachment(int slot, std::string_view name) const;

  private:
    SkeletonData() = default;
    friend class SkeletonReader;

    std::string source_;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<AnimationData> animations_;
};

} // namespace eng
