#include "levels/level29.hpp"

#include "engine/assets/Registry.hpp"

using Ovrin::GameMng::DragManager::LevelTable;

namespace {
enum Hook { ShowBoom = 1, StartRocket };

LevelTable levelTwentyNineTable() {
    LevelTable t;
    t.grab = {{{-0.5f, -0.5f}, {0.2f, -0.5f}, {0.8f, -0.5f}}};
    t.tolerance = 1.0f;
    using S = LevelTable::Step;
    t.win = {{S::DisarmHint},   {S::Hook, ShowBoom}, {S::Particles}, {S::RaiseLevel}, {S::UpdateQuestion},
             {S::ResetCount},   {S::ShowWinImage},   {S::ShowNext},  {S::Vibrate},    {S::WinSound},
             {S::HidePieces},   {S::Hook, StartRocket}, {S::Interstitial}};
    return t;
}
} // namespace

level29::level29() : StandardLevel(levelTwentyNineTable()) {}

void level29::describe(eng::ComponentType<level29>& t) {
    t.base<Ovrin::GameMng::DragManager::StandardLevel>().field("Boom", &level29::Boom).field("isMove", &level29::isMove);
}

// NOTE: this script is the level itself, and a level is loaded before the one it replaces
// goes: destroying itself when another is registered would leave a reloaded level 29 empty.
// The newest level takes the registration.
void level29::onCreate() { instance = eng::Ref<level29>(this); }

void level29::WinHook(int hook) {
    if (hook == ShowBoom && Boom) Boom->setActive(true);
    if (hook == StartRocket) startRoutine(checkMoveRocket());
}

eng::Routine level29::checkMoveRocket() {
    co_await eng::wait(0.5f);
    if (Boom) Boom->setActive(false);
    isMove = true;
}
