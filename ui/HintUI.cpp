/*
 * Shows the marker of the current hint when the hint button's reward calls _OnclickHint.
 * index_Hint picks the record in obj_hints, maxIndex_Hint is the limit it must stay below, and a
 * record's isOnclickHint must be set for its marker to appear. The methods here read these values
 * without changing them, so a repeated call gives the same result until other code updates them.
 */
#include "ui/HintUI.hpp"

#include "engine/assets/Registry.hpp"
#include "engine/core/Log.hpp"

namespace Ovrin::GameMng::GameUICtr::PlayUIMng {

void HintUI::_OnclickHint() {
    // With a maximum of 3, indexes 0 to 2 pass and 3 is refused; with both defaults at 0 nothing
    // is shown.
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
        // With index_Hint 1 just record 1 can pass. An index of 3 or more shows nothing, even if
        // obj_hints is longer.
        if ((index_Hint == 0 || index_Hint == 1 || index_Hint == 2) && static_cast<int>(i) == index_Hint && h.Hint)
            h.Hint->setActive(true);
    }
}

HintUI::Object_HInt* HintUI::hintAt(int k) {
    // The negative test comes before the cast to size_t, which would turn -1 into a huge index.
    if (k < 0 || k >= static_cast<int>(obj_hints.size())) {
        eng::log("hint record " + std::to_string(k) + " does not exist (" + std::to_string(obj_hints.size()) +
                 " records); nothing changed");
        return nullptr;
    }
    // The pointer goes stale if obj_hints is resized, so it should not be kept.
    return &obj_hints[static_cast<std::size_t>(k)];
}

void HintUI::Object_Collider::describe(eng::RecordType<Object_Collider>& r) {
    r.field("box", &Object_Collider::box)
        .field("isBoxCollider", &Object_Collider::isBoxCollider);
}

void HintUI::Object_HInt::describe(eng::RecordType<Object_HInt>& r) {
    r.field("isOnclickHint", &Object_HInt::isOnclickHint)
        .field("Hint", &Object_HInt::Hint)
        .field("isHint", &Object_HInt::isHint)
        .field("PosHint", &Object_HInt::PosHint);
}

void HintUI::describe(eng::ComponentType<HintUI>& t) {
    t.field("index_Hint", &HintUI::index_Hint)
        .field("maxIndex_Hint", &HintUI::maxIndex_Hint)
        .field("obj_collider", &HintUI::obj_collider)
        .field("obj_hints", &HintUI::obj_hints)
        .method("_OnclickHint", &HintUI::_OnclickHint);
}

} // namespace Ovrin::GameMng::GameUICtr::PlayUIMng
