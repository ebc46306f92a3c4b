#pragma once
// Draws one sprite at its node: the sprite's pivot sits on the node's origin, its size
// in world units follows the node's world scale and rotation.
#include "engine/core/Component.hpp"
#include "engine/render/Bounds.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/SortedDrawable.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/tween/Fadeable.hpp"

#include <memory>

namespace eng {

class SpriteRenderer : public Component, public SortedDrawable, public Fadeable {
public:
    std::shared_ptr<const Sprite> sprite; // nothing is drawn without one
    Color color;                          // tint; color.a is the alpha fades drive
    int sortingOrder = 0;                 // higher draws later (on top)
    bool flipX = false;                   // mirrors around the pivot
    bool flipY = false;

    std::string_view typeName() const override { return "SpriteRenderer"; }

    int drawSortingOrder() const override { return sortingOrder; }
    void emit(std::vector<DrawItem>& out) const override;

    float alpha() const override { return color.a; }
    // Clamped to 0..1; a NaN counts as 0.
    void setAlpha(float alpha) override;

    // Maps the unit quad (-0.5..0.5) to the sprite's place in world units.
    glm::mat3 worldQuad() const;
    // World-space box around the drawn quad at the node's current scale and rotation;
    // a zero-size box at the node's position when there is no sprite.
    Bounds2D bounds() const;

protected:
    void onCreate() override;
};

} // namespace eng
