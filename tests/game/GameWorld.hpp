/*
 * Builds and tears down a playable scene for a test, and drives it by feeding pointer frames into
 * the engine's input. Constructing the world resets process-wide engine state, opens a prefs
 * folder and creates an empty scene. buildScene then adds the nodes and components, and buildLevel
 * hangs a puzzle under the level parent that buildScene made, so they run in that order. The
 * pointer helpers convert world points through the camera, queue them in the tracker and advance
 * one frame, so they need buildScene too. Plain pointers to the created nodes and components are
 * kept for tests to inspect.
 */
#pragma once
// A small world for game tests: the scene's long-lived components and, on request, a
// level built from code, with pointer helpers that go through the real input path.
#include "audio/Sound.hpp"
#include "audio/SoundMng.hpp"
#include "audio/Sound_Win.hpp"
#include "audio/Vibration.hpp"
#include "drag/Hint_Level.hpp"
#include "drag/StandardLevel.hpp"
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/EngineComponents.hpp"
#include "engine/assets/Template.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/VirtualAudio.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Collider.hpp"
#include "engine/input/Input.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/l10n/LocalizedText.hpp"
#include "engine/platform/Config.hpp"
#include "engine/platform/Device.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/sdk/AdNetwork.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "wiring/GameApp.hpp"
#include "game/GameCtr.hpp"
#include "game/Variables.hpp"
#include "levels/level2.hpp"
#include "services/InterstitialPacer.hpp"
#include "services/Mav_Ads.hpp"
#include "services/Mav_Interface.hpp"
#include "ui/GameUICtr.hpp"
#include "ui/PlayUI.hpp"
#include "ui/Popup_Commingsoon.hpp"
#include "ui/Popup_Mng.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace snapfit::test {

namespace gc = Ovrin::GameMng::GameCtr;
namespace gui = Ovrin::GameMng::GameUICtr;
namespace dm = Ovrin::GameMng::DragManager;
namespace sm = Ovrin::GameMng::GameUICtr::SoundMng;
using Ovrin::Script_Level::Hint_Level;

// SNAPFIT_TEST_DATA is a macro that the build must define as the path of the test data folder.
inline std::string dataDir() { return SNAPFIT_TEST_DATA; }

// The process id keeps test processes running at the same time apart, and the counter keeps calls
// within one process apart: two calls with tag "prefs" end in -1 and -2.
inline std::filesystem::path freshFolder(const std::string& tag) {
    static int counter = 0;
    auto p = std::filesystem::temp_directory_path() /
             ("snapfit-test-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // A later process can get the same id as an earlier one, so leftovers under this name are
    // cleared before the folder is created.
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

// The name also fills the path, so tests can tell sprites apart by either; no image is loaded
// here.
inline std::shared_ptr<const eng::Sprite> testSprite(const std::string& name) {
    auto s = std::make_shared<eng::Sprite>();
    s->name = name;
    s->path = name;
    s->size = {1.0f, 1.0f};
    return s;
}

// Only the clip's description is filled in, with no samples; the duration is what timing tests can
// work with.
inline std::shared_ptr<const eng::AudioClip> testClip(const std::string& name, double seconds) {
    auto c = std::make_shared<eng::AudioClip>();
    c->name = name;
    c->path = name;
    c->duration = seconds;
    c->sampleRate = 22050;
    c->channels = 1;
    return c;
}

// The terms file is looked up in the game folder of the test data. The config starts as an empty
// object because a default json value would be null.
struct WorldOptions {
    std::string terms = "terms.csv";
    nlohmann::json config = nlohmann::json::object();
    bool keepPrefs = false; // reuse the previous world's store folder
};

class GameWorld {
public:
    explicit GameWorld(WorldOptions opt = {}) {
        // Static, so the folder's path outlives this world and the next one can reopen the same
        // store.
        static std::filesystem::path lastPrefs;
        snapfit::registerAllComponents();
        // These resets act on state that outlives a world, so they come before the scene exists;
        // otherwise a test could start with what the previous one left behind.
        eng::Time::resetAll();
        eng::Log::clearRing();
        eng::Device::resetForTests();
        eng::sdk::AdNetwork::agent().reset();
        eng::Config::set(opt.config);
        eng::Assets::setRoot(dataDir() + "/game");
        eng::TemplateCache::clear();
        // The first world of a process has no earlier folder, so it gets a fresh one even when
        // keepPrefs is set.
        if (!opt.keepPrefs || lastPrefs.empty()) lastPrefs = freshFolder("prefs");
        prefsDir = lastPrefs;
        eng::Prefs::open(prefsDir);
        std::string err;
        // A failed load is reported but construction goes on, since the fatal gtest assertions
        // cannot be used in a constructor.
        EXPECT_TRUE(eng::Localization::shared().loadFile(dataDir() + "/game/" + opt.terms, err)) << err;
        if (auto* audio = eng::VirtualAudioBackend::active()) audio->reset();
        eng::Screen::setSize(1080, 1920);
        eng::Input::reset();
        scene = std::make_unique<eng::Scene>();
    }
    ~GameWorld() {
        // The scene goes first, while the prefs are still open, so components torn down with it
        // can still reach them. Left to the member's own destruction, it would go after the store
        // had closed.
        scene.reset();
        eng::Prefs::close();
        eng::Input::reset();
        eng::Time::resetAll();
    }
    // A world's destructor closes the shared prefs and resets input and time, so worlds should
    // live one after another. Deleting the copy operations also rules out moves.
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // The scene's long-lived components, wired as the game's scene wires them.
    void buildScene(int questions = 3) {
        // Call this once per world: a second call would append nine more flags to the list and
        // repoint the other members.
        eng::Scene& s = *scene;
        camera = &s.createNode("Main Camera").addComponent<eng::Camera>();
        levelParent = &s.createNode("LevelParent");
        eng::Node& canvas = s.createNode("Canvas");
        canvas.addComponent<eng::Canvas>();
        auto widget = [&](const char* name, bool active) -> eng::Node& {
            eng::Node& n = active ? s.createNode(name, &canvas) : s.createInactiveNode(name, &canvas);
            return n;
        };
        eng::Node& next = widget("btn_next", false);
        next.addComponent<eng::Image>();
        btnNext = &next.addComponent<eng::Button>();
        eng::Node& win = widget("img_win", false);
        imgWin = &win.addComponent<eng::Image>();
        eng::Node& label = widget("txt_level", true);
        txtLevel = &label.addComponent<eng::Text>();
        eng::Node& question = widget("txt_question", true);
        question.addComponent<eng::Text>();
        questionText = &question.addComponent<eng::LocalizedText>();
        // The temporary string lives until the end of the full expression, so the pointer from
        // c_str is valid throughout the widget call.
        for (int i = 0; i < 9; ++i) flags.push_back(&widget(("flag" + std::to_string(i)).c_str(), true).addComponent<eng::Image>());
        eng::Node& soon = s.createInactiveNode("popup_Commingsoon", &canvas);
        comingSoon = &soon;
        soon.addComponent<Popup_Commingsoon>().Popup = eng::Ref<eng::Node>(&soon);

        eng::Node& audio = s.createNode("Audio");
        clickSource = &s.createNode("click", &audio).addComponent<eng::AudioSource>();
        winSource = &s.createNode("win", &audio).addComponent<eng::AudioSource>();
        clapSource = &s.createNode("clap", &audio).addComponent<eng::AudioSource>();

        // The node stays inactive while components are added and their references filled in, so
        // activation at the end finds the wiring complete.
        eng::Node& systems = s.createInactiveNode("Systems");
        popups = &systems.addComponent<gc::Popup::Popup_Mng>();
        pacer = &systems.addComponent<InterstitialPacer>();
        facade = &systems.addComponent<Mav_Interface>();
        ads = &systems.addComponent<Mav_Ads>();
        systems.addComponent<sm::SoundMng>();
        sound = &systems.addComponent<sm::Sound>();
        sound->_audioClip = testClip("click", 0.06);
        sound->_audioSource = eng::Ref<eng::AudioSource>(clickSource);
        soundWin = &systems.addComponent<Sound_Win>();
        soundWin->_audio = eng::Ref<eng::AudioSource>(winSource);
        soundWin->_audioClap = eng::Ref<eng::AudioSource>(clapSource);
        soundWin->_clipWin = testClip("win", 1.2);
        soundWin->_clipClap1 = testClip("clap1", 1.5);
        soundWin->_clipClap2 = testClip("clap2", 1.5);
        soundWin->_clipClap3 = testClip("clap3", 1.5);
        vibration = &systems.addComponent<sm::Vibration>();
        ui = &systems.addComponent<gui::GameUICtr>();
        std::string err;
        auto particle = eng::TemplateCache::load("particle.json", err);
        EXPECT_TRUE(particle) << err;
        ui->Particle = eng::TemplateRef(particle, "particle.json");
        ui->Particle_Pos = eng::Ref<eng::Node>(&s.createNode("particle_pos"));
        play = &systems.addComponent<gui::PlayUIMng::PlayUI>();
        play->btn_next = eng::Ref<eng::Button>(btnNext);
        play->img_win = eng::Ref<eng::Image>(imgWin);
        play->txt_level = eng::Ref<eng::Text>(txtLevel);
        play->popup_Commingsoon = eng::Ref<eng::Node>(comingSoon);
        play->maxLevel = 30;
        game = &systems.addComponent<gc::GameCtr>();
        game->LevelParent = eng::Ref<eng::Node>(levelParent);
        // Keys count from 1: the default of three questions gives q_lv1, q_lv2 and q_lv3.
        for (int q = 1; q <= questions; ++q) game->Array_Question.push_back({{}, "q_lv" + std::to_string(q)});
        game->textLevelLocalizeComp = eng::Ref<eng::LocalizedText>(questionText);
        // The order matches the flags list, so an index means the same image in both.
        for (auto* f : flags) game->img_Language.emplace_back(f);
        systems.setActive(true);
    }

    // A three-piece level made in code: pieces in a row at y = -3.2, targets above.
    template <class Script = level2> Script& buildLevel(std::array<glm::vec2, 3> targets = {{{-1, 1}, {0, 2}, {1, 1}}}) {
        // Needs levelParent from buildScene. Script must derive from the type of the level member
        // and have the fields set below. A second call adds another level beside the first and
        // points level at the new one.
        eng::Scene& s = *scene;
        // Inactive until the pieces, hints and counts are in place, for the same reason as the
        // Systems node.
        eng::Node& root = s.createInactiveNode("test_level", levelParent);
        auto& script = root.addComponent<Script>();
        auto& hints = root.addComponent<Hint_Level>();
        hints.maxIndex_Hint = 3;
        for (int k = 0; k < 3; ++k) {
            const std::string n = std::to_string(k);
            eng::Node& piece = s.createNode("piece" + n, &root);
            piece.transform().setPosition(glm::vec2(0.0f, -3.2f));
            auto& r = piece.addComponent<eng::SpriteRenderer>();
            r.sprite = testSprite("rest" + n);
            auto& box = piece.addComponent<eng::BoxCollider2D>();
            eng::Node& target = s.createInactiveNode("target" + n, &root);
            target.transform().setPosition(targets[static_cast<std::size_t>(k)]);
            target.addComponent<eng::SpriteRenderer>().sprite = testSprite("target" + n);
            eng::Node& rest = s.createInactiveNode("rest" + n, &root);
            rest.transform().setLocalScale(glm::vec3(0.9f, 0.9f, 1.0f));
            rest.addComponent<eng::SpriteRenderer>().sprite = testSprite("rest" + n);
            eng::Node& drag = s.createInactiveNode("drag" + n, &root);
            drag.addComponent<eng::SpriteRenderer>().sprite = testSprite("drag" + n);
            // Ties together the four nodes of one piece: the one that is dragged, its target, and
            // the two sprite nodes for rest and drag.
            dm::DragBase::Objects o;
            o.obj = eng::Ref<eng::Node>(&piece);
            o.objTarget = eng::Ref<eng::Node>(&target);
            o.spriteObj = eng::Ref<eng::Node>(&rest);
            o.spriteTemp = eng::Ref<eng::Node>(&drag);
            script.Puzzles.push_back(o);
            eng::Node& marker = s.createInactiveNode("hint" + n, &root);
            eng::Node& spot = s.createNode("hintpos" + n, &root);
            spot.transform().setPosition(targets[static_cast<std::size_t>(k)]);
            // Only the first entry starts with its leading flag true. The spot shares the target's
            // position, so by default hintpos0 lies at (-1, 1).
            hints.obj_hints.push_back({k == 0, eng::Ref<eng::Node>(&marker), false, eng::Ref<eng::Node>(&spot)});
            hints.obj_collider.push_back({eng::Ref<eng::BoxCollider2D>(&box), false});
        }
        // Must agree with the number of pieces, as must maxIndex_Hint, the loop bound and the size
        // of targets.
        script.curValueCorrect = 3;
        script.ScaleX = script.ScaleY = 1.1f;
        root.setActive(true);
        level = &script;
        return script;
    }
    // One frame with the pointer as given (world units).
    void step() {
        // Input is set before the scene advances, so components see the pointer in this same
        // frame.
        eng::Input::setFrame(tracker.take());
        // A fixed step keeps runs repeatable: steps(60) advances one second, and the 1.5 second
        // clap clips span 90 steps.
        scene->step(1.0f / 60.0f);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    glm::vec2 px(glm::vec2 world) const { return camera->worldToScreen(glm::vec3(world, 0.0f)); }
    void press(glm::vec2 world) {
        // Move and press go into the same frame, so the press lands at the new point without a
        // separate hover frame.
        tracker.move(px(world));
        tracker.press(px(world));
        step();
    }
    void moveTo(glm::vec2 world) {
        tracker.move(px(world));
        step();
    }
    void release(glm::vec2 world) {
        tracker.release(px(world));
        step();
    }
    // Drags piece k (grabbed at its centre) so that it comes to rest `at` in world units.
    void dragPieceTo(int k, glm::vec2 at) {
        // k is 0 to 2 for a level from buildLevel and is not range checked; level must already be
        // set.
        auto& p = level->Puzzles[static_cast<std::size_t>(k)];
        const glm::vec2 start = glm::vec2(p.obj->transform().position());
        press(start);
        // Measured after the press frame, because grabbing may shift the piece away from the
        // pointer. If a piece at (0, -3.2) jumps to (0, -2.7), lift is (0, 0.5), and reaching (-1,
        // 1) takes a pointer at (-1, 0.5).
        const glm::vec2 lift = glm::vec2(p.obj->transform().position()) - start; // grab and follow offsets
        moveTo(at - lift);
        // Released at the point of the last move, so the drop adds no further motion; the whole
        // drag takes three frames.
        release(at - lift);
    }

    std::filesystem::path prefsDir;
    // Owns the nodes and components that the plain pointers below refer to, so those dangle once
    // it is reset.
    std::unique_ptr<eng::Scene> scene;
    // Carries pointer state from one helper call to the next; each step takes a frame from it.
    eng::PointerTracker tracker;
    // This and the pointers below stay null until buildScene runs.
    eng::Camera* camera = nullptr;
    eng::Node* levelParent = nullptr;
    eng::Button* btnNext = nullptr;
    eng::Image* imgWin = nullptr;
    eng::Text* txtLevel = nullptr;
    eng::LocalizedText* questionText = nullptr;
    std::vector<eng::Image*> flags;
    eng::Node* comingSoon = nullptr;
    eng::AudioSource* clickSource = nullptr;
    eng::AudioSource* winSource = nullptr;
    eng::AudioSource* clapSource = nullptr;
    gc::Popup::Popup_Mng* popups = nullptr;
    InterstitialPacer* pacer = nullptr;
    Mav_Interface* facade = nullptr;
    Mav_Ads* ads = nullptr;
    sm::Sound* sound = nullptr;
    Sound_Win* soundWin = nullptr;
    sm::Vibration* vibration = nullptr;
    gui::GameUICtr* ui = nullptr;
    gui::PlayUIMng::PlayUI* play = nullptr;
    gc::GameCtr* game = nullptr;
    // The most recently built level, null until buildLevel runs. It is held as the base type so
    // that dragPieceTo works with different scripts.
    dm::StandardLevel* level = nullptr;
};

} // namespace snapfit::test
