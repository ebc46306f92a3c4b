#pragma once
// A level as it ships: the game's real scene and assets, started on level N, with pointer
// helpers that go through the real input path. For tests of one level's own behaviour.
#include "drag/DragBase.hpp"
#include "drag/Hint_Level.hpp"
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/Template.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/platform/Config.hpp"
#include "engine/platform/Device.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/Camera.hpp"
#include "engine/sdk/AdNetwork.hpp"
#include "game/GameCtr.hpp"
#include "wiring/GameApp.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace snapfit::test {

class ShippedLevel : public ::testing::Test {
protected:
    std::filesystem::path prefs;
    std::unique_ptr<eng::Scene> world = std::make_unique<eng::Scene>();
    eng::Scene& scene = *world;
    eng::PointerTracker pointer;
    Ovrin::GameMng::DragManager::DragBase* script = nullptr;

    void TearDown() override {
        world.reset();
        eng::Prefs::close();
        eng::Input::reset();
        eng::Device::setOnlineOverride(-1);
    }

    // Starts the game on level n with a fresh store and no interstitials; false when it failed.
    bool start(int n) {
        static int counter = 0;
        prefs = std::filesystem::temp_directory_path() /
                ("snapfit-shipped-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(prefs);
        std::filesystem::create_directories(prefs);
        snapfit::registerAllComponents();
        eng::Time::resetAll();
        eng::Log::clearRing();
        eng::Assets::setRoot(SNAPFIT_ASSETS);
        eng::TemplateCache::clear();
        eng::sdk::AdNetwork::agent().reset();
        eng::Config::load(std::string(SNAPFIT_ASSETS) + "/config/deploy.json");
        nlohmann::json deploy = eng::Config::root();
        deploy["pacing"]["indexStartShowAds"] = 0; // no interstitial in the way of a level's own timing
        eng::Config::set(deploy);
        eng::Prefs::open(prefs);
        std::string err;
        if (!eng::Localization::shared().loadFile(std::string(SNAPFIT_ASSETS) + "/l10n/terms.csv", err)) return false;
        eng::Screen::setSize(1080, 1920);
        eng::Device::setOnlineOverride(1);
        eng::Prefs::setInt("ReachedLevel", n);
        if (!snapfit::buildGameScene(scene)) return false;
        steps(3);
        auto& game = Ovrin::GameMng::GameCtr::GameCtr::instance;
        if (!game || !game->newObj) return false;
        // A level past a gap in the templates (built before the ones below it) is not reachable
        // from the store; its own tests load it directly.
        if (game->_index != n) {
            game->_index = n;
            game->UpdateTextLocalize();
            if (!game->GenerateObject(n)) return false;
            steps(3);
        }
        script = game->newObj->getComponent<Ovrin::GameMng::DragManager::DragBase>();
        return script != nullptr;
    }

    template <class T> T& level() { return *dynamic_cast<T*>(script); }
    Ovrin::GameMng::DragManager::DragBase::Objects& piece(int k) { return script->Puzzles.at(static_cast<std::size_t>(k)); }
    eng::Node& node(const std::string& name) {
        eng::Node* n = scene.findNode(name);
        EXPECT_NE(n, nullptr) << name;
        return *n;
    }
    Ovrin::Script_Level::Hint_Level& hints() { return *Ovrin::Script_Level::Hint_Level::instance; }
    bool armed(int record) { return hints().hintAt(record)->isOnclickHint; }

    void step() {
        eng::Input::setFrame(pointer.take());
        scene.step(1.0f / 60.0f);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    void seconds(float s) { steps(static_cast<int>(s * 60.0f + 0.5f)); }
    glm::vec2 px(glm::vec2 world) const { return eng::Camera::main()->worldToScreen(glm::vec3(world, 0.0f)); }
    void press(glm::vec2 world) {
        pointer.move(px(world));
        pointer.press(px(world));
        step();
    }
    void moveTo(glm::vec2 world) {
        pointer.move(px(world));
        step();
    }
    void release(glm::vec2 world) {
        pointer.release(px(world));
        step();
    }
    static glm::vec2 at(const eng::Node& n) { return glm::vec2(n.transform().position()); }

    // Picks piece k at its centre and lets go where the level says it lands on its spot.
    void dropOnSpot(int k) {
        press(at(*piece(k).obj));
        const std::optional<glm::vec2> drop = script->DropPoint(k);
        ASSERT_TRUE(drop) << "piece " << k;
        moveTo(*drop);
        release(*drop);
    }
    // Picks piece k at its centre and lets go `away` world units from that point.
    void dropAway(int k, glm::vec2 away) {
        const glm::vec2 c = at(*piece(k).obj);
        press(c);
        moveTo(c + away);
        release(c + away);
    }
};

} // namespace snapfit::test
