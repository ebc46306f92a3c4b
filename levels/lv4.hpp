#pragma once
#include "drag/StandardLevel.hpp"
#include "engine/assets/RegistryFwd.hpp"

// Level 4 as the game ships it: the clothes go on in a fixed order (pieces 0 and 2 start
// locked as placed: the shirt frees the coat, the coat frees the boots), the coat covers the
// shirt with `SpriteShirt2`, a held piece shrinks to half size at the exact touch offset, and
// the hood (`SpriteTop_lv4`) slid onto the head adds the last count. A quiet win: no hints,
// particles, sounds or advertisement.
class lv4 : public Ovrin::GameMng::DragManager::StandardLevel {
public:
    eng::Ref<eng::Node> SpriteShirt2;

    lv4();
    static void describe(eng::ComponentType<lv4>& t);

    void LevelComplete() override;
    // The win has run: the hood, still there to touch, must not count towards a second one.
    bool Won() const { return won_; }

protected:
    void Place(Objects& p, int k) override;
    glm::vec3 PickScale() const override { return {0.5f, 0.5f, 0.0f}; }

private:
    bool won_ = false;
};
