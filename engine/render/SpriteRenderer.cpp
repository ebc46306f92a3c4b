/*
 * Turns a sprite and its node's transform into one draw item, and into a box for callers that need
 * its extent. Both go through worldQuad(), so the box matches what is drawn, flips and pivot
 * included.
 */
#include "engine/render/SpriteRenderer.hpp"

#include "engine/core/Node.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Affine2D.hpp"
#include "engine/render/WorldPass.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

void SpriteRenderer::onCreate() { scene().system<WorldPass>(); }

// NaN is tested first because clamp's comparisons are all false for it and would let it through.
void SpriteRenderer::setAlpha(float a) { color.a = std::isnan(a) ? 0.0f : std::clamp(a, 0.0f, 1.0f); }

glm::mat3 SpriteRenderer::worldQuad() const {
    const glm::vec2 size = sprite ? sprite->size : glm::vec2(0.0f);
    const glm::vec2 pivot = sprite ? sprite->pivot : glm::vec2(0.5f);
    // The sign joins the size, which applies after the pivot shift: width 2 with pivot x 0 spans 0
    // to 2, or -2 to 0 when flipped.
    const glm::vec2 flip(flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f);
    // Unit quad -> pivot at the origin -> sprite size -> mirrored about the pivot -> world.
    return worldAffine2D(transform()) * scale2D(flip * size) * translate2D(glm::vec2(0.5f) - pivot);
}

void SpriteRenderer::emit(std::vector<DrawItem>& out) const {
    if (!sprite) return;
    DrawItem& item = out.emplace_back();
    item.kind = DrawItem::Kind::Sprite;
    item.space = DrawItem::Space::World;
    item.sprite = sprite;
    item.transform = worldQuad();
    item.color = color;
    item.sortingOrder = sortingOrder;
    item.source = this;
}

Bounds2D SpriteRenderer::bounds() const {
    if (!sprite) return Bounds2D{glm::vec2(transform().position()), glm::vec2(0.0f)};
    const glm::mat3 m = worldQuad();
    // Starting from opposite infinities lets the first corner set both limits, wherever the sprite
    // lies.
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const glm::vec2 corner : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f), glm::vec2(0.5f, 0.5f),
                                   glm::vec2(-0.5f, 0.5f)}) {
        const glm::vec2 p = applyPoint(m, corner);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Bounds2D{0.5f * (lo + hi), hi - lo};
}

} // namespace eng
