#pragma once
// Shows a SkeletonData at its node and plays its animations on numbered tracks.
// Each frame the pose starts from the setup pose; tracks then apply in ascending
// order, so a higher track overrides a lower one for exactly the bone and slot
// properties it animates and leaves the rest to the tracks below. Slot attachments
// set by name sit under track 0: an animation that keys a slot's attachment wins
// while it plays, and the named attachment shows again once that track is cleared.
#include "engine/core/Component.hpp"
#include "engine/render/Bounds.hpp"
#include "engine/render/SortedDrawable.hpp"
#include "engine/skeleton/SkeletonData.hpp"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SkeletonAnimation : public Component, public SortedDrawable {
  public:
    std::shared_ptr<const SkeletonData> skeletonData;
    // Played on track 0 whenever a new skeletonData is taken up; empty plays nothing.
    std::string animationName;
    bool loop = true;
    int sortingOrder = 0;
    // Multiplies Time::delta(); 0 (or less) freezes the animation where it is.
    float timeScale = 1.0f;

    static constexpr int maxTracks = 16;

    // A bone's pose relative to its parent bone.
    struct BonePose {
        glm::vec2 position{0, 0};
        float rotation = 0; // degrees, counter-clockwise
        glm::vec2 scale{1, 1};
    };

    std::string_view typeName() const override { return "SkeletonAnimation"; }

    // Plays `name` on `track` from its start. An unknown name or a track outside
    // 0..maxTracks-1 logs one line, changes nothing and answers false.
    bool setAnimation(int track, std::string_view name, bool looping);
    // Stops whatever plays on `track`; its properties fall back to the tracks below.
    void clearTrack(int track);
    void clearTracks();
    // Sets the attachment a slot shows by name. An unknown slot or attachment logs one
    // line, changes nothing and answers false.
    bool setAttachment(std::string_view slotName, std::string_view attachmentName);

    // Slot index by name, -1 when absent.
    int findSlot(std::string_view slotName) const;
    // What the slot shows now (animations included); null when it shows nothing or is absent.
    const AttachmentData* currentAttachment(std::string_view slotName) const;
    // Name of the animation on `track`; empty when the track is empty or out of range.
    std::string_view currentAnimation(int track) const;
    // Seconds into the current animation (a looping one wraps round to 0).
    float trackTime(int track) const;
    // A non-looping animation that has reached its end (it holds its last pose).
    bool isComplete(int track) const;

    std::optional<BonePose> bonePose(std::string_view boneName) const;
    // Bone space to world, through the node's transform; nullopt for an unknown bone.
    std::optional<glm::mat3> boneWorldTransform(std::string_view boneName) const;
    // World box around every attachment drawn now; a zero-size box at the node's
    // position when nothing is drawn.
    Bounds2D bounds() const;

    int drawSortingOrder() const override { return sortingOrder; }
    // One sprite item per slot that shows an attachment, in slot (draw) order.
    void emit(std::vector<DrawItem>& out) const override;

  protected:
    void onCreate() override;
    void onFrame() override;

  private:
    struct Track {
        int animation = -1; // index into the data's animations; -1 is an empty track
        bool loop = false;
        float time = 0;
    };
    // Everything derived from skeletonData; rebuilt when that pointer changes, which
    // a const query may notice first.
    struct State {
        std::shared_ptr<const SkeletonData> data;
        std::vector<Track> tracks;
        std::vector<int> chosenAttachment; // per slot, set by name (or the setup one)
        std::vector<int> shownAttachment;  // per slot, after the tracks
        std::vector<BonePose> pose;
        std::vector<glm::mat3> boneToSkeleton; // bone space to the node's local space
    };

    void sync() const;
    bool playOn(int track, std::string_view name, bool looping) const;
    void advance(float seconds);
    void applyPose() const;
    // Each drawn attachment with the matrix that maps the unit quad to its place in the world.
    void forEachQuad(const std::function<void(const AttachmentData&, const glm::mat3&)>& fn) const;
    void warn(const std::string& what) const;

    mutable State state_;
};

} // namespace eng
