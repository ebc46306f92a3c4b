#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Ref.hpp"

#include <vector>

namespace eng {
class SkeletonAnimation;
}

// Level 27: the hose and the sprinkler, then the tap is turned (Drag_lv27). Only the turn
// runs the win check, 0.3 s after it; the release pass never does.
class level27 : public Ovrin::GameMng::DragManager::StandardLevel {
public:
    std::vector<eng::Ref<eng::SkeletonAnimation>> Skeleton_human;
    int indexCheckMouse = 0; // placements made so far: the tap turns only after two

    level27();
    static void describe(eng::ComponentType<level27>& t);

    void CheckAnimSkeleton();

protected:
    void Place(Objects& p, int k) override;
    void HintHandOff(Objects& p) override;
    void WinHook(int hook) override;
};
