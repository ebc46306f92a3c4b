#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Ref.hpp"

namespace eng {
class SkeletonAnimation;
}

// Level 26: four pieces in a fixed order, held back by sequence locks (the template presets
// pieces 2, 0 and 3 as placed, so the order is 1, 2, 0, 3). Piece 3, the steak, waits outside
// the row at `posMeat`; placed, it is eaten: its own target and piece 0's go again.
class level26 : public Ovrin::GameMng::DragManager::StandardLevel {
public:
    eng::Ref<eng::SkeletonAnimation> Skeleton_human;
    eng::Ref<eng::Node> Cloud;
    eng::Ref<eng::Node> meat;
    eng::Ref<eng::Node> posMeat;

    level26();
    static void describe(eng::ComponentType<level26>& t);

    // Pieces 0 to N - 2, skipping piece 3, share N - 1 slots; piece 3 keeps its place.
    void ScreenCam() override;
    void CheckAnimSkeleton();

protected:
    void Place(Objects& p, int k) override;
    void Return(Objects& p, int k) override;
    void WinHook(int hook) override;

private:
    void Unlock(int k);
    void HideTarget(int k);
};
