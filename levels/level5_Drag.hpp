#pragma once
#include "drag/DragEventLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/Routine.hpp"

// Level 5's candy handle: pulled down by its own collider, it ratchets (never back above its
// lowest point so far) and grows the candy as it goes. Let go at `minPos`, it is spent: the
// candy gives way to `Trash`, the level's count rises and, 0.3 s later, the win check runs.
class level5_Drag : public Ovrin::GameMng::DragManager::DragEventLevel {
public:
    static inline eng::Ref<level5_Drag> instance;
    float minPos = 0.0f;
    eng::Ref<eng::Node> level5; // the object carrying the level5 script
    eng::Ref<eng::Node> Candy;
    eng::Ref<eng::Node> Trash;

    static void describe(eng::ComponentType<level5_Drag>& t);

    void OnTouchDrag() override;
    void OnTouchEnd() override;
    // The handle has been let go at the bottom and can no longer be used.
    bool Finished() const { return finished_; }

protected:
    void onCreate() override;
    void onFirstFrame() override;
    eng::Routine TimeDelayLevelComplete();

private:
    void GrowCandy();
    bool finished_ = false;
};
