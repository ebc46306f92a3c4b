#pragma once
// Art wanted soon, handed to the front end ahead of time: a window rasterises it in the
// background (the next level's, while the win screen shows), so the frame that first draws it
// does not wait. Headless runs install nothing and ask for nothing.
#include "engine/render/DrawList.hpp"

#include <functional>

namespace eng {

class ArtPrefetch {
public:
    using Handler = std::function<void(const DrawList&)>;
    // The front end's, while it can draw; an empty handler removes it.
    static void install(Handler handler);
    static bool installed();
    // Items as a frame would hold them (sprites through the list's camera); what is already
    // drawn or under way is not asked for twice. Nothing happens when no front end listens.
    static void want(const DrawList& list);

private:
    static Handler& handler();
};

} // namespace eng
