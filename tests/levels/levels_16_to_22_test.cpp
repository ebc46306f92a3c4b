// What levels 16 to 22 share with the standard script but set for themselves: the double 0.8
// tolerance at its edge and each level's grab offsets, on a fixture level.
#include "../game/GameWorld.hpp"
#include "levels/level16.hpp"
#include "levels/level17.hpp"
#include "levels/level18.hpp"
#include "levels/level19.hpp"
#include "levels/level20.hpp"
#include "levels/level21.hpp"
#include "levels/level22.hpp"

#include <cmath>
#include <functional>

using namespace snapfit::test;

namespace {

template <class L> dm::StandardLevel& build(GameWorld& w) {
    return w.buildLevel<L>();
}

struct Script {
    const char* name;
    std::function<dm::StandardLevel&(GameWorld&)> build;
};
const Script kScripts[] = {{"level16", build<level16>}, {"level17", build<level17>},
                           {"level18", build<level18>}, {"level19", build<level19>},
                           {"level20", build<level20>}, {"level21", build<level21>},
                           {"level22", build<level22>}};

const Script& script(const char* name) {
    for (const auto& s : kScripts)
        if (std::string(s.name) == name) return s;
    throw std::logic_error(name);
}

struct ToleranceCase {
    const char* script;
    float d; // the piece's offset from its target on both axes
    bool placed;
};

class Tolerance : public ::testing::TestWithParam<ToleranceCase> {};

// Piece 1's target is put d away from where the row left it; a release anywhere tests it.
TEST_P(Tolerance, EdgeAndPrecision) {
    const ToleranceCase c = GetParam();
    GameWorld w;
    w.buildScene();
    dm::StandardLevel& lv = script(c.script).build(w);
    w.step();
    auto& p = lv.Puzzles[1];
    const glm::vec2 slot(p.obj->transform().position());
    p.objTarget->transform().setPosition(slot + glm::vec2(c.d, -c.d));
    ASSERT_EQ(slot.x + c.d - slot.x, c.d) << "the difference is exactly the float d";
    w.press({2.5f, 4.5f});
    w.release({2.5f, 4.5f});
    EXPECT_EQ(p.istrue, c.placed) << c.script << " d=" << c.d;
}

// The double 0.8: the float 0.8 lies a hair above the decimal 0.8, so it is not placed.
INSTANTIATE_TEST_SUITE_P(
    Levels, Tolerance,
    ::testing::Values(ToleranceCase{"level17", 0.8f, false}, ToleranceCase{"level17", 0.79f, true},
                      ToleranceCase{"level18", 0.8f, false}, ToleranceCase{"level18", 0.79f, true},
                      ToleranceCase{"level19", 0.8f, false}, ToleranceCase{"level19", 0.79f, true},
                      ToleranceCase{"level20", 0.8f, false}, ToleranceCase{"level20", 0.79f, true},
                      ToleranceCase{"level22", 0.8f, false}, ToleranceCase{"level22", 0.79f, true},
                      ToleranceCase{"level16", 0.5f, true},
                      ToleranceCase{"level16", std::nextafter(0.5f, 1.0f), false},
                      ToleranceCase{"level21", 0.5f, true},
                      ToleranceCase{"level21", std::nextafter(0.5f, 1.0f), false}));

struct LiftCase {
    const char* script;
    int piece;
    glm::vec2 lift; // where the held piece sits relative to the touch's travel: follow minus grab
};

class Lift : public ::testing::TestWithParam<LiftCase> {};

TEST_P(Lift, HeldPieceSitsAtItsPickPositionMovedByTheTravelPlusTheLift) {
    const LiftCase c = GetParam();
    GameWorld w;
    w.buildScene();
    dm::StandardLevel& lv = script(c.script).build(w);
    w.step();
    auto& p = lv.Puzzles[static_cast<std::size_t>(c.piece)];
    const glm::vec2 start(p.obj->transform().position());
    w.press(start);
    w.moveTo(start + glm::vec2(0.7f, 1.1f));
    const glm::vec2 now(p.obj->transform().position());
    EXPECT_NEAR(now.x, start.x + 0.7f + c.lift.x, 1e-4f) << c.script << " piece " << c.piece;
    EXPECT_NEAR(now.y, start.y + 1.1f + c.lift.y, 1e-4f) << c.script << " piece " << c.piece;
    // The walkthrough's drop point agrees with the hold.
    const auto drop = lv.DropPoint(c.piece);
    ASSERT_TRUE(drop);
    EXPECT_NEAR(drop->x, p.objTarget->transform().position().x - c.lift.x, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Lift,
    ::testing::Values(LiftCase{"level16", 2, {-0.5f, 0.8f}}, LiftCase{"level17", 1, {0.8f, 0.8f}},
                      LiftCase{"level17", 2, {0.1f, 0.8f}}, LiftCase{"level18", 0, {-0.5f, 0.8f}},
                      LiftCase{"level18", 1, {0.8f, 0.8f}}, LiftCase{"level19", 0, {0.8f, 0.5f}},
                      LiftCase{"level19", 1, {0.3f, 0.5f}}, LiftCase{"level19", 2, {-0.5f, 0.5f}},
                      LiftCase{"level20", 2, {-0.5f, 0.8f}}, LiftCase{"level21", 2, {-0.5f, 0.8f}},
                      LiftCase{"level22", 2, {-0.5f, 0.8f}}));

} // namespace
