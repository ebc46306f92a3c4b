// A level loaded over itself (the developer panel's jump to the level being played) must
// leave that level whole: its companions hand over to the new copy instead of taking the new
// level, or themselves, with them.
#include "ShippedLevel.hpp"
#include "levels/lv1_Anim.hpp"

#include <filesystem>
#include <map>
#include <vector>

using namespace snapfit::test;

namespace {

struct Reload : ShippedLevel {
    // Counts the nodes and each component type over the whole tree, so two copies of a level
    // compare equal only if nothing was lost or added, whatever the order.
    std::map<std::string, int> census(const eng::Node& root) {
        std::map<std::string, int> out;
        // The lambda takes itself as a parameter because it cannot name itself while its auto type
        // is still being worked out.
        auto walk = [&out](auto& self, const eng::Node& n) -> void {
            ++out["node"];
            for (const auto& c : n.components()) ++out[std::string(c->typeName())];
            for (const auto& ch : n.children()) self(self, *ch);
        };
        walk(walk, root);
        return out;
    }
};

// Tries the numbers 1 to 30 and keeps those with a level file, so gaps are skipped; a level
// numbered above 30 would need a higher limit here to be tested.
std::vector<int> shippedLevels() {
    std::vector<int> out;
    for (int n = 1; n <= 30; ++n)
        if (std::filesystem::exists(std::string(SNAPFIT_ASSETS) + "/resources/level/lv" + std::to_string(n) + ".json"))
            out.push_back(n);
    return out;
}

struct ReloadEach : Reload, ::testing::WithParamInterface<int> {};

TEST_P(ReloadEach, LoadedOverItselfItStaysWhole) {
    const int n = GetParam();
    ASSERT_TRUE(start(n));
    auto& game = *Ovrin::GameMng::GameCtr::GameCtr::instance;
    // Taken from the first copy before the reload, because GenerateObject replaces the node that
    // newObj refers to.
    const auto fresh = census(*game.newObj);
    ASSERT_TRUE(game.GenerateObject(n));
    steps(3);
    ASSERT_TRUE(game.newObj) << "a level is live";
    ASSERT_EQ(game.LevelParent->childCount(), 1u);
    EXPECT_EQ(game.LevelParent->child(0), game.newObj.get());
    EXPECT_EQ(census(*game.newObj), fresh) << "a companion removed itself or its level";
}

INSTANTIATE_TEST_SUITE_P(Shipped, ReloadEach, ::testing::ValuesIn(shippedLevels()),
                         [](const auto& info) { return "lv" + std::to_string(info.param); });

TEST_F(Reload, LevelOneOverItselfStillDressesTheBoy) {
    ASSERT_TRUE(start(1));
    auto& game = *Ovrin::GameMng::GameCtr::GameCtr::instance;
    ASSERT_TRUE(game.GenerateObject(1));
    steps(3);
    ASSERT_TRUE(game.newObj) << "a level is live";
    // The fixture's script still belongs to the outgoing copy, so it is fetched again before
    // dropOnSpot uses it.
    script = game.newObj->getComponent<Ovrin::GameMng::DragManager::DragBase>();
    ASSERT_TRUE(script);
    ASSERT_TRUE(lv1_Anim::instance);
    // Climbs from the companion to the new level's root. A companion that belongs elsewhere runs
    // out of parents and leaves up null.
    const eng::Node* up = &lv1_Anim::instance->node();
    while (up && up != game.newObj.get()) up = up->parent();
    EXPECT_TRUE(up) << "the new level's own companion";
    for (int k = 0; k < 3; ++k) dropOnSpot(k);
    EXPECT_EQ(script->ValueCorrect, 0) << "won: the count was reset";
    EXPECT_EQ(game._index, 2);
}

} // namespace

namespace {

TEST_F(Reload, ATrueDuplicateRemovesOnlyItsOwnObject) {
    ASSERT_TRUE(start(1));
    auto& game = *Ovrin::GameMng::GameCtr::GameCtr::instance;
    lv1_Anim* first = lv1_Anim::instance.get();
    ASSERT_TRUE(first);
    eng::Node& stray = scene.createNode("stray_dresser", game.newObj.get());
    // A second companion inside the live level, while the first still holds instance: it must give
    // way by removing its own node, not the level above it.
    stray.addComponent<lv1_Anim>();
    steps(2);
    EXPECT_EQ(lv1_Anim::instance.get(), first);
    EXPECT_FALSE(scene.findNode("stray_dresser"));
    EXPECT_TRUE(game.newObj) << "the level stays";
}

} // namespace
