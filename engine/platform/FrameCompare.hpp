#pragma once
// Whether two built frames would put the same pixels on screen. The window loop uses
// it to skip drawing (and to sleep) while nothing moves.
#include "engine/render/DrawList.hpp"

namespace eng {

// Exact comparison of everything a front end draws (the `source` tag is ignored).
bool sameFrame(const DrawList& a, const DrawList& b);
// The same for one item, and for everything but the items.
bool sameItem(const DrawItem& a, const DrawItem& b);
bool sameView(const DrawList& a, const DrawList& b);

} // namespace eng
