#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

// Level 29: fin, window and nose cone; at the win a blast (Boom), and half a second later the
// rocket (Move_Level29) may fly.
class level29 : public Ovrin::GameMng::DragManager::StandardLevel {
public:
    static inline eng::Ref<level29> instance;
    eng::Ref<eng::Node> Boom;
    bool isMove = false; // the rocket may fly

    level29();
    static void describe(eng::ComponentType<level29>& t);

protected:
    void onCreate() override;
    void WinHook(int hook) override;

private:
    eng::Routine checkMoveRocket();
};
