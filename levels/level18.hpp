#pragma once
#include "drag/StandardLevel.hpp"

// Level 18, the cake: the template locks the top layer and the cherry (preset as placed);
// the bottom layer unlocks the top layer and the top layer the cherry, so the cake is
// built from the bottom up.
class level18 : public Ovrin::GameMng::DragManager::StandardLevel {
public:
    level18();
    std::string_view typeName() const override { return "level18"; }

protected:
    void HintHandOff(Objects& p) override;
};
