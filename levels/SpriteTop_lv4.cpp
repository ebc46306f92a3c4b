#include "levels/SpriteTop_lv4.hpp"

#include "engine/assets/Registry.hpp"
#include "game/Single.hpp"
#include "levels/lv4.hpp"

// A copy of this level loaded over it hands the slot on instead of losing its handle.
void SpriteTop_lv4::onCreate() { snapfit::registerCompanion(instance, *this); }
void SpriteTop_lv4::onFirstFrame() {
    DragEventLevel::onFirstFrame();
    snapfit::settleCompanion(instance, *this);
}

void SpriteTop_lv4::describe(eng::ComponentType<SpriteTop_lv4>& t) {
    t.base<Ovrin::GameMng::DragManager::DragEventLevel>()
        .field("minPos", &SpriteTop_lv4::minPos)
        .field("lv4", &SpriteTop_lv4::lv4);
}

void SpriteTop_lv4::OnTouchDrag() {
    DragEventLevel::OnTouchDrag();
    glm::vec3 local = transform().localPosition();
    if (local.y > startPos.y) local.y = startPos.y;
    else if (local.y < minPos) local.y = minPos;
    transform().setLocalPosition(local);
}

void SpriteTop_lv4::OnTouchEnd() {
    if (transform().localPosition().y > minPos) return;
    ::lv4* level = lv4 ? lv4->getComponent<::lv4>() : nullptr;
    // NOTE: once the level is won, more taps on the hood would win it again and move the level
    // number on past the next level; they count no more.
    if (!level || level->Won()) return;
    level->ValueCorrect += 1;
    level->LevelComplete();
}
