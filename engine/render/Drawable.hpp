#pragma once
// How things get into a frame's DrawList.
#include "engine/render/DrawList.hpp"

namespace eng {

class Scene;

// A world-space component (sprite, particles, skeleton) that adds its items; the
// world pass sorts them by sorting order, then by tree order.
class WorldDrawable {
public:
    virtual ~WorldDrawable() = default;
    virtual int drawSortingOrder() const = 0;
    virtual void emit(std::vector<DrawItem>& out) const = 0;
};

// A scene system that adds a whole pass (the world, the canvases, the debug overlay);
// passes run in ascending drawPass() order: world 0, canvases 100, overlays 200.
class DrawContributor {
public:
    virtual ~DrawContributor() = default;
    virtual int drawPass() const = 0;
    virtual void contribute(Scene& scene, DrawList& list) = 0;
};

// Clears the list and fills it from every DrawContributor system of the scene.
void buildDrawList(Scene& scene, DrawList& list);

} // namespace eng
