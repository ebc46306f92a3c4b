#pragma once
// A world drawable that the point query ranks by the same order it is drawn in.
// Components keep a plain `sortingOrder` field for templates; that field's name hides
// Sortable::sortingOrder() in their own scope, so the answer to Sortable lives here.
#include "engine/render/Drawable.hpp"
#include "engine/render/Sortable.hpp"

namespace eng {

class SortedDrawable : public WorldDrawable, public Sortable {
public:
    int sortingOrder() const final { return drawSortingOrder(); }
};

} // namespace eng
