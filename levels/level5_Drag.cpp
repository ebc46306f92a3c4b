/*
 * Turns a downward pull into candy growth and, at the bottom, into one more count for the level.
 * OnTouchDrag limits the handle and calls GrowCandy as startPos.y sinks; OnTouchEnd then spends
 * the handle once and starts the delayed win check on the level5 script.
 */
#include "levels/level5_Drag.hpp"

#include "drag/Hint_Level.hpp"
#include "engine/assets/Registry.hpp"
#include "engine/input/Collider.hpp"
#include "game/Single.hpp"
#include "levels/level5.hpp"

using Ovrin::Script_Level::Hint_Level;

// A copy of this level loaded over it hands the slot on instead of losing its handle.
void level5_Drag::onCreate() { snapfit::registerCompanion(instance, *this); }
void level5_Drag::onFirstFrame() {
    DragEventLevel::onFirstFrame();
    snapfit::settleCompanion(instance, *this);
}

void level5_Drag::describe(eng::ComponentType<level5_Drag>& t) {
    t.base<Ovrin::GameMng::DragManager::DragEventLevel>()
        .field("minPos", &level5_Drag::minPos)
        .field("level5", &level5_Drag::level5)
        .field("Candy", &level5_Drag::Candy)
        .field("Trash", &level5_Drag::Trash);
}

void level5_Drag::OnTouchDrag() {
    // The base call goes first, so the limits below act on the position it leaves.
    DragEventLevel::OnTouchDrag();
    glm::vec3 local = transform().localPosition();
    const float y = local.y;
    if (y > startPos.y) {
        local.y = startPos.y;
        transform().setLocalPosition(local);
        return;
    }
    // A handle held still has y equal to startPos.y and grows nothing; only a new lowest point
    // does.
    if (y > minPos && y < startPos.y) {
        GrowCandy();
        startPos.y = y; // the ratchet: this is the new top
        return;
    }
    if (y < minPos) {
        local.y = minPos;
        transform().setLocalPosition(local);
    }
}

// Grows by a fixed step per call, whatever the distance pulled: a scale of 0.5 goes to 0.7, 0.9,
// then 1.1, which is cut to 1. The position climbs likewise until x reaches 0.09 and y reaches
// -0.84.
void level5_Drag::GrowCandy() {
    if (!Candy) return;
    eng::Transform& c = Candy->transform();
    const glm::vec3 s = c.localScale();
    const glm::vec3 p = c.localPosition();
    glm::vec3 pos(p.x + 0.005f, p.y + 0.09f, 0.0f);
    glm::vec3 scale(s.x + 0.2f, s.y + 0.2f, s.z);
    if (scale.x >= 1.0f && scale.y >= 1.0f) scale = glm::vec3(1.0f, 1.0f, s.z);
    if (pos.x >= 0.09f) pos.x = 0.09f;
    if (pos.y >= -0.84f) pos.y = -0.84f;
    c.setLocalPosition(pos);
    c.setLocalScale(scale);
}

void level5_Drag::OnTouchEnd() {
    // OnTouchDrag stops an overshoot at exactly minPos, so that position passes; finished_ keeps a
    // second release from counting again.
    if (finished_ || transform().localPosition().y > minPos) return;
    finished_ = true;
    if (auto* box = node().getComponent<eng::BoxCollider2D>()) box->setEnabled(false);
    if (Hint_Level::instance)
        if (auto* h = Hint_Level::instance->hintAt(2)) {
            h->isOnclickHint = false;
            if (h->Hint) h->Hint->setActive(false);
        }
    if (Candy) Candy->setActive(false);
    if (Trash) Trash->setActive(true);
    // The leading :: is needed because the member level5 hides the class of that name.
    if (auto* level = level5 ? level5->getComponent<::level5>() : nullptr) level->ValueCorrect += 1;
    startRoutine(TimeDelayLevelComplete());
}

eng::Routine level5_Drag::TimeDelayLevelComplete() {
    co_await eng::wait(0.3f);
    if (Trash) Trash->setActive(false);
    if (auto* level = level5 ? level5->getComponent<::level5>() : nullptr) level->LevelComplete();
}
