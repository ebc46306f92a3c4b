#pragma once
#include "drag/DragEventLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Node.hpp"

// Level 4's hood: slid straight down by its own collider, between its start and `minPos`
// (local y). Every release at the bottom adds one to the level's count and runs its win check.
class SpriteTop_lv4 : public Ovrin::GameMng::DragManager::DragEventLevel {
public:
    static inline eng::Ref<SpriteTop_lv4> instance;
    float minPos = 0.0f;
    eng::Ref<eng::Node> lv4; // the object carrying the level's lv4 script

    static void describe(eng::ComponentType<SpriteTop_lv4>& t);

    void OnTouchDrag() override;
    void OnTouchEnd() override;

protected:
    void onCreate() override;
    void onFirstFrame() override;
};
