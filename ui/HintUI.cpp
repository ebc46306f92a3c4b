#include "ui/HintUI.hpp"

#include "engine/core/Log.hpp"

namespace Ovrin::GameMng::GameUICtr::PlayUIMng {

void HintUI::_OnclickHint() {
    if (index_Hint < maxIndex_Hint) OnpenHint();
}

void HintUI::CheckPosHints() {
    for (auto& h : obj_hints)
        if (h.Hint && h.PosHint) h.Hint->transform().setPosition(h.PosHint->transform().position());
}

void HintUI::OnpenHint() {
    for (std::size_t i = 0; i < obj_hints.size(); ++i) {
        auto& h = obj_hints[i];
        if (!h.isOnclickHint) continue;
        if ((index_Hint == 0 || index_Hint == 1 || index_Hint == 2) && static_cast<int>(i) == index_Hint && h.Hint)
            h.Hint->setActive(true);
    }
}

HintUI::Object_HInt* HintUI::hintAt(int k) {
    if (k < 0 || k >= static_cast<int>(obj_hints.size())) {
        eng::log("hint record " + std::to_string(k) + " does not exist (" + std::to_string(obj_hints.size()) +
                 " records); nothing changed");
        return nullptr;
    }
    return &obj_hints[static_cast<std::size_t>(k)];
}

} // namespace Ovrin::GameMng::GameUICtr::PlayUIMng
