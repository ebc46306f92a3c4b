/*
 * Keeps the current character in a shared slot, registered at creation and settled on the first
 * frame, and loops "warm" when levelWin is called.
 */
#include "levels/lv1_Anim.hpp"

#include "engine/assets/Registry.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "game/Single.hpp"

void lv1_Anim::onCreate() { snapfit::registerCompanion(instance, *this); }
void lv1_Anim::onFirstFrame() { snapfit::settleCompanion(instance, *this); }

void lv1_Anim::describe(eng::ComponentType<lv1_Anim>& t) { t.base<Ovrin::Script_Level::AnimLevelBase>(); }

void lv1_Anim::levelWin() {
    if (SkeletonAnim) SkeletonAnim->setAnimation(1, "warm", true);
}
