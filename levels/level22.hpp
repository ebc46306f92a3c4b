#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"

namespace eng {
class SkeletonAnimation;
}

// Level 22, the hungry pets: carrot, bone and fish; once all three are fed, the rabbit,
// the dog and the cat play "happy".
class level22 : public Ovrin::GameMng::DragManager::StandardLevel {
  public:
    eng::Ref<eng::SkeletonAnimation> Skeleton_Rabbit;
    eng::Ref<eng::SkeletonAnimation> Skeleton_Dog;
    eng::Ref<eng::SkeletonAnimation> Skeleton_Cat;

    level22();
    static void describe(eng::ComponentType<level22>& t);

    void CheckAnimSkeleton();

  protected:
    void WinHook(int hook) override;
};
