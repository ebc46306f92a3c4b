#pragma once
// The art a template shows when it starts, asked for ahead of time (see ArtPrefetch).
#include "engine/assets/Template.hpp"

#include <cstddef>

namespace eng {

// Builds an inactive copy of `t` (so none of its components starts), collects the sprites its
// active nodes would draw now, at the sizes the main camera would draw them, hands them to the
// front end and removes the copy, all within the call. Roots are placed as instantiate(...,
// keepWorldPosition = true) places them. The number of sprite items asked for: 0 when no front
// end listens (nothing is built then).
std::size_t prefetchArt(const Template& t, Scene& scene);

} // namespace eng
