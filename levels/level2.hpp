#pragma once
#include "drag/StandardLevel.hpp"

// The standard level as it stands: three pieces, tolerance 0.5, the standard hand-off and win.
class level2 : public Ovrin::GameMng::DragManager::StandardLevel {
public:
    std::string_view typeName() const override { return "level2"; }
};
