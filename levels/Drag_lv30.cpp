/*
 * Turns a vertical drag into a one-way press that grows a burger, then finishes the step on
 * release. CheckDrag runs for each drag event and lowers the inherited startPos.y as it goes, so
 * that field is the current upper limit rather than the original start. OnTouchEnd acts only when
 * the handle rests at minPos or below.
 */
#include "levels/Drag_lv30.hpp"

#include "drag/Hint_Level.hpp"
#include "engine/assets/Registry.hpp"
#include "engine/core/Node.hpp"
#include "levels/level30.hpp"
#include "ui/GameUICtr.hpp"

using Ovrin::Script_Level::Hint_Level;

void Drag_lv30::describe(eng::ComponentType<Drag_lv30>& t) {
    t.base<Ovrin::GameMng::DragManager::DragEventLevel>()
        .field("minPos", &Drag_lv30::minPos)
        .field("Hamburger", &Drag_lv30::Hamburger)
        .field("Hamburger_Finished", &Drag_lv30::Hamburger_Finished)
        .field("level_30", &Drag_lv30::level_30)
        .method("CheckDrag", &Drag_lv30::CheckDrag);
}

void Drag_lv30::CheckDrag() {
    glm::vec2 p;
    if (!PointerWorld(p)) return;
    eng::Transform& t = transform();
    // x is kept, so sideways movement of the pointer has no effect.
    t.setLocalPosition(glm::vec2(t.localPosition().x, p.y - deltaY));
    const float y = t.localPosition().y;
    if (y > startPos.y) {
        t.setLocalPosition(glm::vec2(t.localPosition().x, startPos.y));
        return;
    }
    if (y > minPos && y < startPos.y) {
        if (Hamburger) {
            eng::Transform& h = Hamburger->transform();
            const glm::vec3 s = h.localScale();
            const glm::vec3 hp = h.localPosition();
            // Growth is per drag event, not per distance: from scale 1.0 it goes 1.13, 1.26, then
            // 1.39 cut to 1.3. The scale is capped only once both axes reach 1.3, while x and y of
            // the position are capped separately.
            glm::vec2 scale(s.x + 0.13f, s.y + 0.13f);
            glm::vec2 pos(hp.x + 0.05f, hp.y + 0.1f);
            if (scale.x >= 1.3f && scale.y >= 1.3f) scale = {1.3f, 1.3f};
            if (pos.x >= 0.6f) pos.x = 0.6f;
            if (pos.y >= -2.9f) pos.y = -2.9f;
            h.setLocalScale(glm::vec3(scale, 0.0f));
            h.setLocalPosition(pos);
        }
        startPos.y = y; // the ratchet: never back above this
        return;
    }
    // This puts the handle at minPos itself, a height OnTouchEnd accepts as the bottom.
    if (y < minPos) t.setLocalPosition(glm::vec2(t.localPosition().x, minPos));
}

void Drag_lv30::OnTouchEnd() {
    if (transform().localPosition().y > minPos) return;
    if (Hamburger) Hamburger->transform().setLocalScale(glm::vec3(1.3f, 1.3f, 0.0f));
    if (Ovrin::GameMng::GameUICtr::GameUICtr::instance) Ovrin::GameMng::GameUICtr::GameUICtr::instance->isRewardHint = true;
    if (Hint_Level::instance) {
        Hint_Level& hints = *Hint_Level::instance;
        if (auto* h = hints.hintAt(1)) {
            h->isOnclickHint = false;
            if (h->Hint) h->Hint->setActive(false);
        }
        // Hint 1 was retired above, so the next one becomes available.
        if (auto* h = hints.hintAt(2)) h->isOnclickHint = true;
    }
    // Without the level script the burger still changes to its finished form, but no collider call
    // is made and nothing is counted.
    level30* lv = level_30 ? level_30->getComponent<level30>() : nullptr;
    if (lv) {
        lv->OnCollider();
        if (lv->Objtaget_Drag) lv->Objtaget_Drag->setActive(false);
    }
    if (Hamburger) Hamburger->setActive(false);
    if (Hamburger_Finished) Hamburger_Finished->setActive(true);
    if (lv) lv->ValueCorrect += 1;
}
