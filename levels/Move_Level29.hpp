#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Component.hpp"

// Level 29's rocket: once the level lets it (level29::isMove) it rises along its own up axis
// at 5 units a second and is removed once above world y = 10.
class Move_Level29 : public eng::Component {
public:
    static inline eng::Ref<Move_Level29> instance;

    static void describe(eng::ComponentType<Move_Level29>& t);

    void MoveRocket();

protected:
    void onCreate() override { instance = eng::Ref<Move_Level29>(this); }
    void onFrame() override;
};
