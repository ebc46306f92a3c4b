#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Ref.hpp"

namespace eng {
class SkeletonAnimation;
}

// Level 24: grandpa gets his glasses, lamp and book; at the win he plays "happy".
class level24 : public Ovrin::GameMng::DragManager::StandardLevel {
public:
    eng::Ref<eng::SkeletonAnimation> Skeleton_human;

    level24();
    static void describe(eng::ComponentType<level24>& t);

    void CheckAnimSkeleton();

protected:
    void WinHook(int hook) override;
};
