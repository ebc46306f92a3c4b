#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Component.hpp"

#include <string>
#include <vector>

namespace eng {
class SkeletonAnimation;
}

namespace Ovrin::Script_Level {
// Data for level companions that dress a skeletal character by swapping attachments.
class AnimLevelBase : public eng::Component {
public:
    // Its base, template fields and bindable methods.
    static void describe(eng::ComponentType<AnimLevelBase>& t);

    struct Skeleton {
        // Its fields, for templates.
        static void describe(eng::RecordType<Skeleton>& r);

        std::string SLot;
        std::string region;
    };
    eng::Ref<eng::SkeletonAnimation> SkeletonAnim;
    std::vector<Skeleton> skeleton;

protected:
    // Applies entries [from, to] that exist (a shorter list swaps fewer).
    void ApplySwaps(std::size_t from, std::size_t to);
};

} // namespace Ovrin::Script_Level
