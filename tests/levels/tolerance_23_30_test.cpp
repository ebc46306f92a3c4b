// The drop tolerances of levels 23 to 30 at their bounds: the double 0.8 compares the float difference
// widened to double with 0.8 (so 0.8f itself, a little above 0.8, returns), 1 compares in float.
#include "levels/level23.hpp"
#include "levels/level24.hpp"
#include "levels/level25.hpp"
#include "levels/level26.hpp"
#include "levels/level27.hpp"
#include "levels/level28.hpp"
#include "levels/level29.hpp"
#include "levels/level30.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using Ovrin::GameMng::DragManager::StandardLevel;

struct Case {
    const char* name;
    std::function<std::unique_ptr<StandardLevel>()> make;
    float inside; // the largest float difference that places
};

template <class L> std::unique_ptr<StandardLevel> make() { return std::make_unique<L>(); }

TEST(LevelTolerances, EachLevelPlacesAtItsBoundAndReturnsJustBeyond) {
    const float belowPointEight = std::nextafter(0.8f, 0.0f); // 0.79999995: the last float not above 0.8
    const Case cases[] = {
        {"level23", make<level23>, belowPointEight}, {"level24", make<level24>, belowPointEight},
        {"level25", make<level25>, belowPointEight}, {"level26", make<level26>, belowPointEight},
        {"level27", make<level27>, belowPointEight}, {"level28", make<level28>, 1.0f},
        {"level29", make<level29>, 1.0f},          {"level30", make<level30>, belowPointEight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto lv = c.make();
        const float beyond = std::nextafter(c.inside, 2.0f);
        EXPECT_TRUE(lv->WithinTolerance(c.inside, c.inside));
        EXPECT_TRUE(lv->WithinTolerance(-c.inside, c.inside));
        EXPECT_FALSE(lv->WithinTolerance(beyond, 0.0f));
        EXPECT_FALSE(lv->WithinTolerance(0.0f, -beyond));
    }
}

} // namespace
