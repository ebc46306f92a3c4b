#pragma once
// The world pass (drawPass 0): every live WorldDrawable of the scene, back to front by
// sorting order, then by depth-first tree order. buildDrawList creates it on first use.
#include "engine/core/Scene.hpp"
#include "engine/render/Drawable.hpp"

#include <typeinfo>
#include <unordered_set>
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
    struct Known {
        std::uint32_t generation = 0;
        const WorldDrawable* drawable = nullptr;
    };
    void collect(const Node& node);
    const WorldDrawable* drawableOf(const Component& c);

    std::vector<Entry> entries_; // kept between frames so a steady scene allocates nothing
    // The cross-cast from Component is the dearest step of a frame, so its answer is kept:
    // per object slot for drawables (a reused slot has a new generation), per type for the rest.
    std::vector<Known> known_;
    std::unordered_set<const std::type_info*> plainTypes_;
};

} // namespace eng
