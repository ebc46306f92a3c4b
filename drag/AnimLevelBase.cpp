/*
 * Swaps attachments on a skeletal character from a list of slot and region pairs; the caller picks
 * which run of entries to apply.
 */
#include "drag/AnimLevelBase.hpp"

#include "engine/assets/Registry.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"

namespace Ovrin::Script_Level {

void AnimLevelBase::ApplySwaps(std::size_t from, std::size_t to) {
    if (!SkeletonAnim) return;
    // Both ends are inclusive: with three entries, from 1 to 5 applies entries 1 and 2.
    for (std::size_t i = from; i <= to && i < skeleton.size(); ++i)
        SkeletonAnim->setAttachment(skeleton[i].SLot, skeleton[i].region);
}

void AnimLevelBase::Skeleton::describe(eng::RecordType<Skeleton>& r) {
    r.field("SLot", &Skeleton::SLot)
        .field("region", &Skeleton::region);
}

void AnimLevelBase::describe(eng::ComponentType<AnimLevelBase>& t) {
    t.field("SkeletonAnim", &AnimLevelBase::SkeletonAnim)
        .field("skeleton", &AnimLevelBase::skeleton);
}

} // namespace Ovrin::Script_Level
