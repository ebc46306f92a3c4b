#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"

// Level 20 for a template without the suitcase step: the standard level with piece 2
// grabbed at +0.8 and a tolerance of the double 0.8. The shipped template carries `lv20` instead.
class level20 : public Ovrin::GameMng::DragManager::StandardLevel {
  public:
    level20();
    static void describe(eng::ComponentType<level20>& t);
};
