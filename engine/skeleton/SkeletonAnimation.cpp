/*
 * Plays skeletal animations on stacked tracks and turns the resulting pose into sprite quads.
 * sync() rebuilds the cached state_ when skeletonData changes, and the public calls go through it,
 * const queries included. onFrame() then advances the track times, and applyPose() starts from the
 * setup pose, lays the tracks over it in order and multiplies the bone matrices down the
 * hierarchy. Drawing and bounds share forEachQuad(), which reads those matrices. Code that changes
 * tracks or chosen attachments must call applyPose() afterwards, or queries return the old pose.
 */
#include "engine/skeleton/SkeletonAnimation.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Affine2D.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace eng {
namespace {

std::string inQuotes(std::string_view s) {
    return "\"" + Log::escape(s) + "\"";
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// The value at `t`, for a timeline whose first key is at or before `t`: after the last
// key the last one holds, and a stepped key holds until the next.
template <class Key, class Mix> auto sample(const std::vector<Key>& keys, float t, Mix mix) {
    // Finds the first key later than t, so keys must be sorted by time. With keys at 0, 1 and 2
    // and t = 1, a is the key at 1 and the factor is 0. The next key is strictly later than t, so
    // the division below cannot be by zero.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& a = *(next - 1);
    if (next == keys.end() || a.stepped) return mix(a, a, 0.0f);
    return mix(a, *next, (t - a.time) / (next->time - a.time));
}

// Attachments are indices and cannot be blended, so the latest key at or before t holds.
int sampleAttachment(const std::vector<AttachmentKey>& keys, float t) {
    return (std::upper_bound(keys.begin(), keys.end(), t,
                             [](float v, const AttachmentKey& k) { return v < k.time; }) -
            1)
        ->attachment;
}

// Before its first key a timeline leaves its property to the tracks below.
template <class Key> bool keyed(const std::vector<Key>& keys, float t) {
    // Also the guard for both samplers: they step back one key from the search result, which would
    // leave the vector if no key had been reached.
    return !keys.empty() && keys.front().time <= t;
}

// Applied to a point from right to left: scale, then rotate, then move.
glm::mat3 trs(glm::vec2 position, float degrees, glm::vec2 scale) {
    return translate2D(position) * rotate2D(glm::radians(degrees)) * scale2D(scale);
}

} // namespace

void SkeletonAnimation::onCreate() {
    sync();
}

void SkeletonAnimation::onFrame() {
    sync();
    // A negative timeScale holds the animation still rather than playing it backwards.
    const float step = Time::delta() * timeScale;
    advance(step > 0.0f ? step : 0.0f); // also catches NaN
    applyPose();
}

void SkeletonAnimation::warn(const std::string& what) const {
    log("SkeletonAnimation on " + inQuotes(node().name()) + ": " + what);
}

// Const because queries may be the first to notice new data. A change drops the tracks and any
// attachments picked through setAttachment(); unchanged data returns at once, so frequent calls
// are cheap.
void SkeletonAnimation::sync() const {
    if (state_.data == skeletonData) return;
    State fresh;
    fresh.data = skeletonData;
    if (fresh.data) {
        const SkeletonData& d = *fresh.data;
        for (const SlotData& s : d.slots())
            fresh.chosenAttachment.push_back(s.setupAttachment);
        fresh.shownAttachment = fresh.chosenAttachment;
        fresh.pose.resize(d.bones().size());
        fresh.boneToSkeleton.resize(d.bones().size(), glm::mat3(1.0f));
    }
    state_ = std::move(fresh);
    // Goes through playOn() since setAnimation() would call back into sync(). An unknown name only
    // logs, and the skeleton stays in its setup pose.
    if (state_.data && !animationName.empty()) playOn(0, animationName, loop);
    applyPose();
}

// Validates and starts a track but leaves posing to the caller. On failure it logs and the tracks
// stay as they were.
bool SkeletonAnimation::playOn(int track, std::string_view name, bool looping) const {
    if (!state_.data) {
        warn("setAnimation " + inQuotes(name) + ": no skeleton data");
        return false;
    }
    if (track < 0 || track >= maxTracks) {
        warn("setAnimation " + inQuotes(name) + ": no track " + std::to_string(track));
        return false;
    }
    const int anim = state_.data->findAnimation(name);
    if (anim < 0) {
        warn("setAnimation: no animation " + inQuotes(name) + " in " + inQuotes(state_.data->source()));
        return false;
    }
    auto& tracks = state_.tracks;
    // Tracks are created on demand: playing on track 2 first gives three entries, the lower two
    // default ones.
    if (tracks.size() <= static_cast<std::size_t>(track)) tracks.resize(static_cast<std::size_t>(track) + 1);
    // Starts from time 0 even if the same animation was already playing, with no blend from the
    // old one.
    tracks[static_cast<std::size_t>(track)] = Track{anim, looping, 0.0f};
    return true;
}

bool SkeletonAnimation::setAnimation(int track, std::string_view name, bool looping) {
    sync();
    if (!playOn(track, name, looping)) return false;
    applyPose();
    return true;
}

void SkeletonAnimation::clearTrack(int track) {
    sync();
    if (track < 0 || track >= maxTracks) {
        warn("clearTrack: no track " + std::to_string(track));
        return;
    }
    // Overwritten rather than erased, so higher tracks keep their numbers. A valid track not
    // created yet has nothing to clear.
    if (static_cast<std::size_t>(track) < state_.tracks.size())
        state_.tracks[static_cast<std::size_t>(track)] = Track{};
    applyPose();
}

// Attachments chosen through setAttachment() survive this; only the animations go.
void SkeletonAnimation::clearTracks() {
    sync();
    state_.tracks.clear();
    applyPose();
}

bool SkeletonAnimation::setAttachment(std::string_view slotName, std::string_view attachmentName) {
    sync();
    if (!state_.data) {
        warn("setAttachment " + inQuotes(slotName) + ": no skeleton data");
        return false;
    }
    const int slot = state_.data->findSlot(slotName);
    if (slot < 0) {
        warn("setAttachment: no slot " + inQuotes(slotName));
        return false;
    }
    const int attachment = state_.data->findAttachment(slot, attachmentName);
    if (attachment < 0) {
        warn("setAttachment: slot " + inQuotes(slotName) + " has no attachment " + inQuotes(attachmentName));
        return false;
    }
    // This is the base choice. A track that keys the slot's attachment still overrides it in
    // applyPose(), and it shows again once no track does.
    state_.chosenAttachment[static_cast<std::size_t>(slot)] = attachment;
    applyPose();
    return true;
}

void SkeletonAnimation::advance(float seconds) {
    if (!state_.data) return;
    for (Track& t : state_.tracks) {
        if (t.animation < 0) continue;
        const float duration = state_.data->animations()[static_cast<std::size_t>(t.animation)].duration;
        t.time += seconds;
        if (t.loop)
            t.time = duration > 0.0f ? std::fmod(t.time, duration) : 0.0f;
        else
            t.time = std::min(t.time, duration);
    }
}

// Rebuilds everything from the setup values, so repeated calls do not accumulate and a property no
// longer keyed falls back by itself.
void SkeletonAnimation::applyPose() const {
    State& s = state_;
    if (!s.data) return;
    const auto& bones = s.data->bones();
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const BoneData& b = bones[i];
        s.pose[i] = BonePose{{b.x, b.y}, b.rotation, {b.scaleX, b.scaleY}};
    }
    s.shownAttachment = s.chosenAttachment;
    // A later track replaces what earlier ones set, property by property: one that keys only
    // rotation leaves the position from below intact.
    for (const Track& track : s.tracks) {
        if (track.animation < 0) continue;
        const AnimationData& anim = s.data->animations()[static_cast<std::size_t>(track.animation)];
        const float t = track.time;
        for (const BoneTimeline& tl : anim.bones) {
            const BoneData& b = bones[static_cast<std::size_t>(tl.bone)];
            BonePose& p = s.pose[static_cast<std::size_t>(tl.bone)];
            if (keyed(tl.rotate, t))
                p.rotation =
                    b.rotation + sample(tl.rotate, t, [](const FloatKey& k0, const FloatKey& k1, float a) {
                        return lerp(k0.value, k1.value, a);
                    });
            const auto mix2 = [](const Vec2Key& k0, const Vec2Key& k1, float a) {
                return glm::vec2(lerp(k0.x, k1.x, a), lerp(k0.y, k1.y, a));
            };
            if (keyed(tl.translate, t)) p.position = glm::vec2(b.x, b.y) + sample(tl.translate, t, mix2);
            // Scale keys multiply the setup scale, where translation keys add to the setup
            // position; a key of 1 therefore changes nothing.
            if (keyed(tl.scale, t)) p.scale = glm::vec2(b.scaleX, b.scaleY) * sample(tl.scale, t, mix2);
        }
        for (const SlotTimeline& tl : anim.slots)
            if (keyed(tl.attachment, t))
                s.shownAttachment[static_cast<std::size_t>(tl.slot)] = sampleAttachment(tl.attachment, t);
    }
    // A separate pass, because a matrix may be built only after the last track has had its say on
    // the bone and its ancestors.
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const glm::mat3 local = trs(s.pose[i].position, s.pose[i].rotation, s.pose[i].scale);
        // Parents come before their children, so the parent's matrix is already done.
        s.boneToSkeleton[i] =
            bones[i].parent < 0 ? local : s.boneToSkeleton[static_cast<std::size_t>(bones[i].parent)] * local;
    }
}

int SkeletonAnimation::findSlot(std::string_view slotName) const {
    sync();
    return state_.data ? state_.data->findSlot(slotName) : -1;
}

// Reports what is shown after animation, which may differ from the choice made in setAttachment().
// The result points into the skeleton data, not to a copy; null means no such slot or nothing
// shown.
const AttachmentData* SkeletonAnimation::currentAttachment(std::string_view slotName) const {
    const int slot = findSlot(slotName);
    if (slot < 0) return nullptr;
    const int shown = state_.shownAttachment[static_cast<std::size_t>(slot)];
    if (shown < 0) return nullptr;
    return &state_.data->slots()[static_cast<std::size_t>(slot)].attachments[static_cast<std::size_t>(shown)];
}

// The view refers to the name inside the skeleton data. An idle or unknown track gives an empty
// view without a warning.
std::string_view SkeletonAnimation::currentAnimation(int track) const {
    sync();
    if (track < 0 || static_cast<std::size_t>(track) >= state_.tracks.size()) return {};
    const int anim = state_.tracks[static_cast<std::size_t>(track)].animation;
    return anim < 0 ? std::string_view{}
                    : std::string_view(state_.data->animations()[static_cast<std::size_t>(anim)].name);
}

float SkeletonAnimation::trackTime(int track) const {
    sync();
    if (track < 0 || static_cast<std::size_t>(track) >= state_.tracks.size()) return 0.0f;
    return state_.tracks[static_cast<std::size_t>(track)].time;
}

// Looping and empty tracks are not complete. A non-looping animation of zero length is complete as
// soon as it is set.
bool SkeletonAnimation::isComplete(int track) const {
    sync();
    if (track < 0 || static_cast<std::size_t>(track) >= state_.tracks.size()) return false;
    const Track& t = state_.tracks[static_cast<std::size_t>(track)];
    return t.animation >= 0 && !t.loop &&
           t.time >= state_.data->animations()[static_cast<std::size_t>(t.animation)].duration;
}

// The pose is relative to the parent bone, with animation applied; boneWorldTransform() gives the
// combined placement.
std::optional<SkeletonAnimation::BonePose> SkeletonAnimation::bonePose(std::string_view boneName) const {
    sync();
    const int bone = state_.data ? state_.data->findBone(boneName) : -1;
    if (bone < 0) return std::nullopt;
    return state_.pose[static_cast<std::size_t>(bone)];
}

std::optional<glm::mat3> SkeletonAnimation::boneWorldTransform(std::string_view boneName) const {
    sync();
    const int bone = state_.data ? state_.data->findBone(boneName) : -1;
    if (bone < 0) return std::nullopt;
    return affine2D(transform().localToWorld()) * state_.boneToSkeleton[static_cast<std::size_t>(bone)];
}

// Visits slots in data order, skipping those that show nothing or lack a sprite. The matrix maps a
// unit quad centred on the origin: a pivot of (0.5, 0) shifts it up by 0.5, so its bottom edge, at
// -0.5, lands on the bone's attachment point.
void SkeletonAnimation::forEachQuad(
    const std::function<void(const AttachmentData&, const glm::mat3&)>& fn) const {
    sync();
    if (!state_.data) return;
    const glm::mat3 world = affine2D(transform().localToWorld());
    const auto& slots = state_.data->slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const int shown = state_.shownAttachment[i];
        if (shown < 0) continue;
        const AttachmentData& a = slots[i].attachments[static_cast<std::size_t>(shown)];
        if (!a.sprite) continue;
        // Unit quad -> pivot at the origin -> sprite size -> attachment offset -> bone -> world.
        fn(a, world * state_.boneToSkeleton[static_cast<std::size_t>(slots[i].bone)] *
                  trs({a.x, a.y}, a.rotation, {a.scaleX, a.scaleY}) * scale2D(a.sprite->size) *
                  translate2D(glm::vec2(0.5f) - a.sprite->pivot));
    }
}

// The items share one sortingOrder, so only their position in out records the slot order.
void SkeletonAnimation::emit(std::vector<DrawItem>& out) const {
    if (!isLive()) return;
    forEachQuad([&](const AttachmentData& a, const glm::mat3& quad) {
        DrawItem& item = out.emplace_back();
        item.kind = DrawItem::Kind::Sprite;
        item.space = DrawItem::Space::World;
        item.sprite = a.sprite;
        item.transform = quad;
        item.sortingOrder = sortingOrder;
        // A plain pointer to this component, so it must outlive the use of the list.
        item.source = this;
    });
}

Bounds2D SkeletonAnimation::bounds() const {
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    bool any = false;
    forEachQuad([&](const AttachmentData&, const glm::mat3& quad) {
        any = true;
        // All four corners are needed, since under rotation any of them may be the extreme one.
        for (const glm::vec2 corner : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f), glm::vec2(0.5f, 0.5f),
                                       glm::vec2(-0.5f, 0.5f)}) {
            const glm::vec2 p = applyPoint(quad, corner);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    });
    // Without quads lo and hi are still infinite and their sum would be NaN, so an empty box at
    // the object's position is returned.
    if (!any) return Bounds2D{glm::vec2(transform().position()), glm::vec2(0.0f)};
    // Centre and full size: corners (-1, 0) and (3, 2) give (1, 1) and (4, 2).
    return Bounds2D{0.5f * (lo + hi), hi - lo};
}

} // namespace eng
