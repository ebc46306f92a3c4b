/*
 * Shows the hints that are armed and enables the collider boxes flagged for them, pairing hints
 * with collider entries by index.
 */
#include "drag/Hint_Level.hpp"

#include "engine/assets/Registry.hpp"
#include "engine/core/Log.hpp"

namespace Ovrin::Script_Level {

void Hint_Level::_OnclickHint() {
    if (index_Hint < maxIndex_Hint) OnpenHint();
}

void Hint_Level::OnpenHint() {
    for (std::size_t i = 0; i < obj_hints.size(); ++i) {
        auto& h = obj_hints[i];
        if (!h.isOnclickHint) continue;
        h.isHint = true;
        if (h.Hint) h.Hint->setActive(true);
        if (i < obj_collider.size()) obj_collider[i].isBoxCollider = true;
        else eng::log("hint " + std::to_string(i) + " has no collider entry; its collider flag is not set");
        CheckCollider();
    }
}

// Also switches off boxes whose flag is false, which undoes the blanket enabling done by
// DragBase::OnCollider.
void Hint_Level::CheckCollider() {
    for (auto& c : obj_collider)
        if (c.box) c.box->setEnabled(c.isBoxCollider);
}

void Hint_Level::describe(eng::ComponentType<Hint_Level>& t) { t.base<HintUI>(); }

} // namespace Ovrin::Script_Level
