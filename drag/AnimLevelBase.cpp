#include "drag/AnimLevelBase.hpp"

#include "engine/skeleton/SkeletonAnimation.hpp"

namespace Ovrin::Script_Level {

void AnimLevelBase::ApplySwaps(std::size_t from, std::size_t to) {
    if (!SkeletonAnim) return;
    for (std::size_t i = from; i <= to && i < skeleton.size(); ++i)
        SkeletonAnim->setAttachment(skeleton[i].SLot, skeleton[i].region);
}

} // namespace Ovrin::Script_Level
