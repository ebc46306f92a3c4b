// The game's own templates load with the real registry and come alive.
#include "GameWorld.hpp"
#include "game/GameApp.hpp"

#include <fstream>

using namespace snapfit::test;

namespace {

struct RealAssets : ::testing::Test {
    std::filesystem::path prefs = freshFolder("assets");
    void SetUp() override {
        snapfit::registerAllComponents();
        eng::Time::resetAll();
        eng::Log::clearRing();
        eng::Assets::setRoot(SNAPFIT_ASSETS);
        eng::TemplateCache::clear();
        eng::sdk::AdNetwork::agent().reset();
        eng::Config::load(std::string(SNAPFIT_ASSETS) + "/config/deploy.json");
        eng::Prefs::open(prefs);
        std::string err;
        ASSERT_TRUE(eng::Localization::shared().loadFile(std::string(SNAPFIT_ASSETS) + "/l10n/terms.csv", err)) << err;
        eng::Screen::setSize(1080, 1920);
    }
    void TearDown() override {
        eng::Prefs::close();
        eng::Input::reset();
    }
};

TEST_F(RealAssets, EveryLevelTemplateParses) {
    for (int n : {1, 2, 3}) {
        auto t = eng::Resources::load("level/lv" + std::to_string(n));
        EXPECT_TRUE(t) << "level " << n << ": " << (eng::Log::ring().empty() ? "" : eng::Log::ring().back());
    }
}

TEST_F(RealAssets, SceneStartsOnTheStoredLevelWithItsQuestion) {
    eng::Prefs::setInt("ReachedLevel", 2);
    eng::Scene scene;
    ASSERT_TRUE(snapfit::buildGameScene(scene)) << eng::Log::ring().back();
    for (int i = 0; i < 3; ++i) scene.step(1.0f / 60);
    auto& game = *Ovrin::GameMng::GameCtr::GameCtr::instance;
    ASSERT_TRUE(game.newObj);
    EXPECT_EQ(game.newObj->name(), "lv2");
    EXPECT_EQ(game.currentTerm, "q_lv2");
    EXPECT_EQ(game.language.size(), 8u);
    auto* label = scene.findNode("txt_level")->getComponent<eng::Text>();
    EXPECT_EQ(label->text, "LEVEL 2");
    auto* question = scene.findNode("txt_question")->getComponent<eng::Text>();
    EXPECT_FALSE(question->text.empty());
    EXPECT_NE(question->text, "q_lv2");
}

} // namespace
