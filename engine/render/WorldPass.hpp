#pragma once
// The world pass (drawPass 0): every live WorldDrawable of the scene, back to front by
// sorting order, then by depth-first tree order. buildDrawList creates it on first use.
#include "engine/core/Scene.hpp"
#include "engine/render/Drawable.hpp"

#include <vector>

namespace eng {

class WorldPass : public SceneSystem, public DrawContributor {
public:
    int drawPass() const override { return 0; }
    void contribute(Scene& scene, DrawList& list) override;

private:
    struct Entry {
        int order;
        const WorldDrawable* drawable;
    };
    void collect(const Node& node);
    std::vector<Entry> entries_; // kept between frames so a steady scene allocates nothing
};

} // namespace eng
