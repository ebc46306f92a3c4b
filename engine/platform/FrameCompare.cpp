/*
 * Compares two draw lists exactly, item by item and in order. sameFrame checks the item counts
 * first, so its loop can use one index for both lists.
 */
#include "engine/platform/FrameCompare.hpp"

namespace eng {
// Sprites are compared by address, so two objects with the same picture count as different. Text
// fields matter only for Text items, and differing values left in them elsewhere are ignored.
bool sameItem(const DrawItem& a, const DrawItem& b) {
    // Cheapest and most likely to differ first: a moving item differs in its transform.
    return a.transform == b.transform && a.kind == b.kind && a.space == b.space && a.color == b.color &&
           a.sprite.get() == b.sprite.get() && a.sortingOrder == b.sortingOrder && a.layer == b.layer &&
           (a.kind != DrawItem::Kind::Text ||
            (a.fontSize == b.fontSize && a.align == b.align && a.boxSize == b.boxSize && a.font == b.font &&
             a.text == b.text));
}

bool sameView(const DrawList& a, const DrawList& b) {
    return a.cameraPosition == b.cameraPosition && a.cameraHalfHeight == b.cameraHalfHeight && a.screenSize == b.screenSize &&
           a.clearColor == b.clearColor;
}

bool sameFrame(const DrawList& a, const DrawList& b) {
    if (a.items.size() != b.items.size() || !sameView(a, b)) return false;
    for (std::size_t i = 0; i < a.items.size(); ++i)
        if (!sameItem(a.items[i], b.items[i])) return false;
    return true;
}

} // namespace eng
