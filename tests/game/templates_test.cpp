// The game's own templates load with the real registry and come alive.
#include "GameWorld.hpp"
#include "drag/Hint_Level.hpp"
#include "game/LevelList.hpp"
#include "levels/level2.hpp"
#include "wiring/GameApp.hpp"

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
    ASSERT_GE(snapfit::lastLevel(), 1);
    for (int n = 1; n <= snapfit::lastLevel(); ++n) {
        auto t = eng::Resources::load("level/lv" + std::to_string(n));
        EXPECT_TRUE(t) << "level " << n << ": " << (eng::Log::ring().empty() ? "" : eng::Log::ring().back());
    }
}

// The worked example in docs/templates.md is a template that loads with the game's registry and
// art, and comes alive as a level: read from the page itself, so the two cannot drift apart.
TEST_F(RealAssets, TheTemplatesPagesWorkedExampleLoadsAndBuilds) {
    std::ifstream in(std::string(SNAPFIT_ASSETS) + "/../docs/templates.md");
    ASSERT_TRUE(in) << "docs/templates.md beside the assets";
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string heading = "## A worked example\n\n```json\n";
    const std::size_t start = page.find(heading);
    ASSERT_NE(start, std::string::npos) << "the page's worked example";
    const std::size_t from = start + heading.size();
    const std::size_t end = page.find("\n```", from);
    ASSERT_NE(end, std::string::npos);
    std::string error;
    auto t = eng::parseTemplate(std::string_view(page).substr(from, end - from), "docs/templates.md", error);
    ASSERT_TRUE(t) << error;
    eng::Scene scene;
    eng::Ref<eng::Node> root = eng::instantiate(*t, scene);
    ASSERT_TRUE(root);
    auto* level = root->getComponent<level2>();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->Puzzles.size(), 2u);
    EXPECT_EQ(level->Puzzles[1].spriteTemp->name(), "windowDrag");
    EXPECT_EQ(level->curValueCorrect, 2);
    ASSERT_TRUE(Ovrin::Script_Level::Hint_Level::instance);
    EXPECT_EQ(Ovrin::Script_Level::Hint_Level::instance->obj_hints.size(), 2u);
}

// What a walkthrough's "drop:K" names: held at that touch and let go, piece K lands on its
// spot, for every level built, through the game's scene and the real input path.
TEST_F(RealAssets, EveryLevelsDropPointPutsEachPieceOnItsSpot) {
    namespace dm = Ovrin::GameMng::DragManager;
    eng::Device::setOnlineOverride(1);
    // The wins are let run on for a second: no interstitial opens to hold the next level's touches.
    nlohmann::json deploy = eng::Config::root();
    deploy["pacing"]["indexStartShowAds"] = 0;
    eng::Config::set(deploy);
    for (int n = 1; n <= snapfit::lastLevel(); ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        eng::Prefs::setInt("ReachedLevel", n);
        eng::Scene scene;
        ASSERT_TRUE(snapfit::buildGameScene(scene));
        eng::PointerTracker pointer;
        auto step = [&] {
            eng::Input::setFrame(pointer.take());
            scene.step(1.0f / 60);
        };
        for (int i = 0; i < 3; ++i) step();
        auto& game = *Ovrin::GameMng::GameCtr::GameCtr::instance;
        ASSERT_TRUE(game.newObj);
        auto* level = game.newObj->getComponent<dm::DragBase>();
        ASSERT_NE(level, nullptr);
        const eng::Camera* cam = eng::Camera::main();
        ASSERT_NE(cam, nullptr);
        auto px = [cam](glm::vec2 w) { return cam->worldToScreen(glm::vec3(w, 0.0f)); };
        // Pieces locked behind others (a preset "placed") open up as others land, so the pass
        // repeats until nothing more can be placed; a piece not shown yet cannot be held.
        int placements = 0;
        for (bool progress = true; progress;) {
            progress = false;
            for (int k = 0; k < static_cast<int>(level->Puzzles.size()); ++k) {
                auto& p = level->Puzzles[static_cast<std::size_t>(k)];
                if (p.istrue || !p.obj || !p.obj->activeInHierarchy()) continue;
                const glm::vec2 centre(p.obj->transform().position());
                // Nor one the level keeps out of reach until a mechanism frees it (behind a
                // cloud that is slid away): that is its walkthrough's business.
                eng::BoxCollider2D* hit = eng::Physics2D::pointHit(scene, centre);
                if (!hit || &hit->node() != p.obj.get()) continue;
                pointer.press(px(centre));
                step();
                ASSERT_TRUE(p.selected) << "piece " << k;
                const std::optional<glm::vec2> drop = level->DropPoint(k);
                ASSERT_TRUE(drop) << "piece " << k;
                pointer.move(px(*drop));
                step();
                pointer.release(px(*drop));
                step();
                EXPECT_TRUE(p.istrue) << "piece " << k;
                // Not merely inside the tolerance: where the level said, to within a pixel or two.
                EXPECT_NEAR(p.objDrag.x, p.posTarget.x, 0.02f) << "piece " << k;
                EXPECT_NEAR(p.objDrag.y, p.posTarget.y, 0.02f) << "piece " << k;
                if (!p.istrue) return;
                ++placements;
                progress = true;
            }
        }
        // A level whose win comes a moment later still wins; one that needs more than its pieces
        // (a handle, a turn) is won by its walkthrough instead. Won as a player sees it: level
        // 10's win writes a line of its own.
        for (int i = 0; i < 60; ++i) step();
        if (placements >= level->curValueCorrect) {
            auto& play = *Ovrin::GameMng::GameUICtr::PlayUIMng::PlayUI::instance;
            EXPECT_TRUE(play.img_win && play.img_win->node().activeSelf());
        }
        eng::Log::clearRing();
        eng::Input::reset();
        // The win's interstitial may have opened while the frames ran: it must not hold the
        // next level's pointer or its clock.
        eng::sdk::AdNetwork::agent().reset();
        eng::Time::resetAll();
    }
    eng::Device::setOnlineOverride(-1);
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
