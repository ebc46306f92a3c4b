#pragma once
#include "drag/AnimLevelBase.hpp"
#include "engine/assets/RegistryFwd.hpp"

// Level 1's character: placed pieces become its attachments; a win makes it warm.
class lv1_Anim : public Ovrin::Script_Level::AnimLevelBase {
public:
    static inline eng::Ref<lv1_Anim> instance;
    static void describe(eng::ComponentType<lv1_Anim>& t);

    void SkeAnimBody() { ApplySwaps(0, 3); }
    void SkeAnimFoot() { ApplySwaps(4, 7); }
    void levelWin();

protected:
    void onCreate() override;
    void onFirstFrame() override;
};
