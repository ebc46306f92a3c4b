#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Routine.hpp"

namespace eng {
class SkeletonAnimation;
}

// Level 16, the picnic: the juice bottle pours (`Wine`) before its full cup shows, and the
// win waits half a second after the last placement, then sends the thought cloud away and
// the girl plays "happy".
class level16 : public Ovrin::GameMng::DragManager::StandardLevel {
  public:
    eng::Ref<eng::Node> Wine;
    eng::Ref<eng::SkeletonAnimation> skeleton_Girl;
    eng::Ref<eng::Node> Cloudthink;

    level16();
    static void describe(eng::ComponentType<level16>& t);

    void CheckMouseUp() override;
    // The win sequence itself; the count was checked and reset when the wait began.
    void LevelComplete() override;
    void levelAnimWin();

  protected:
    void ShowPlaced(Objects& p, int k) override;
    void WinHook(int hook) override;

  private:
    eng::Routine EventDestroyWine();
    eng::Routine LevelCompleteWIn();
};
