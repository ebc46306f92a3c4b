#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace eng {
class SkeletonAnimation;
}

// Level 28: hat, broom and cape, then a puff of smoke (Boom) for half a second and the girl
// plays "beauty witch". The release pass ends by starting OnWin, which wins once.
class level28 : public Ovrin::GameMng::DragManager::StandardLevel {
public:
    eng::Ref<eng::SkeletonAnimation> Skeleton_human;
    eng::Ref<eng::Node> Boom;

    level28();
    static void describe(eng::ComponentType<level28>& t);

    void CheckMouseUp() override;
    // The win steps, with no count check: OnWin has made it.
    void LevelComplete() override;
    void CheckAnimSkeleton();

protected:
    void WinHook(int hook) override;

private:
    eng::Routine OnWin();
};
