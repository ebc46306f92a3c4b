/*
 * Checks skeletal animation from JSON text to draw items, using a small fixture skeleton for exact
 * numbers and the game's boy skeleton for broad checks. SkeletonData parses and validates the JSON
 * and resolves sprites; a SkeletonAnimation on a scene node then refers to that shared data, and
 * scene.step advances its tracks. Poses, attachments, bounds and draw items are read back and
 * compared with values worked out by hand from the fixture. Time and Log hold state outside the
 * Scene, so the fixtures reset what they rely on before each test. Expected numbers depend on
 * mini.json, so an edit to that fixture has to be carried through here.
 */
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Affine2D.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "engine/skeleton/SkeletonData.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

using namespace eng;
using nlohmann::json;

namespace {

// The macro has to expand to something std::string can be built from, such as a string literal.
// Sprite names in the fixture, such as sprites/wide.svg, are resolved against this folder, so it
// doubles as the assets folder.
const std::string dataDir = std::string(SNAPFIT_TEST_DATA) + "/skeleton";
// Built from dataDir, so it must stay below it: namespace-scope objects in one source file are
// initialised in the order they are declared.
const std::string miniPath = dataDir + "/mini.json";

// A file that can't be opened gives an empty string instead of an exception; json::parse would
// then be the first to complain. Binary mode keeps the bytes as they are on disk.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each call loads a separate object, which the initial-animation test uses to present "new" data
// with the same content. The check is EXPECT because ASSERT needs a function returning void, so
// the result can be null and callers assert on it themselves.
std::shared_ptr<const SkeletonData> loadMini() {
    auto r = SkeletonData::load(miniPath, dataDir);
    EXPECT_TRUE(r) << r.error;
    return r.data;
}

// A draw item's transform maps a unit square centred on the origin, from -0.5 to 0.5 on both axes,
// onto the final quad. The image of (0, 0) is therefore the quad's centre, wherever the sprite's
// pivot is.
glm::vec2 centreOf(const glm::mat3& quad) {
    return applyPoint(quad, {0, 0});
}
// glm stores columns, so quad[0] and quad[1] are the images of the unit x and y axes. Their
// lengths are the quad's width and height whatever its rotation: a 2 x 1 sprite turned 90 degrees
// still gives (2, 1).
glm::vec2 axisLengths(const glm::mat3& quad) {
    return {glm::length(glm::vec2(quad[0])), glm::length(glm::vec2(quad[1]))};
}

// ---------------------------------------------------------------- loading

TEST(SkeletonDataLoad, ReadsBonesSlotsAttachmentsAndAnimations) {
    const auto d = loadMini();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->source(), miniPath);
    // Fatal, because the lines below index into the vector with whatever findBone returns.
    ASSERT_EQ(d->bones().size(), 4u);
    EXPECT_EQ(d->bones()[d->findBone("head")].parent, d->findBone("body"));
    // Parents are stored as indices into bones(), with -1 for a root.
    EXPECT_EQ(d->bones()[0].parent, -1);
    EXPECT_FLOAT_EQ(d->bones()[d->findBone("arm")].rotation, 10.0f);
    EXPECT_FLOAT_EQ(d->bones()[d->findBone("head")].scaleY, 2.0f);

    // Slots keep the file's order: that is the draw order.
    std::vector<std::string> slotNames;
    for (const auto& s : d->slots())
        slotNames.push_back(s.name);
    EXPECT_EQ(slotNames, (std::vector<std::string>{"back", "arm", "head", "hat"}));
    // setupAttachment is an index into the slot's own attachment list, with -1 for a slot that
    // starts out empty, as the hat does.
    const SlotData& arm = d->slots()[d->findSlot("arm")];
    EXPECT_EQ(arm.attachments[arm.setupAttachment].name, "bare");
    EXPECT_EQ(d->slots()[d->findSlot("hat")].setupAttachment, -1);

    // Attachment names belong to a slot, so the lookup takes the slot index first and returns a
    // position in that slot's list. The same rule is why "face", which the head slot has, is not
    // found on the hat further down.
    const AttachmentData& sleeve = arm.attachments[d->findAttachment(d->findSlot("arm"), "sleeve")];
    ASSERT_TRUE(sleeve.sprite);
    EXPECT_EQ(sleeve.sprite->name, "sprites/wide.svg");
    // 100 viewBox units make one world unit, so 200 x 100 becomes 2 x 1.
    EXPECT_EQ(sleeve.sprite->size, glm::vec2(2.0f, 1.0f)); // viewBox 200 x 100
    EXPECT_FLOAT_EQ(sleeve.rotation, 90.0f);
    // One sprite object per file, however many attachments name it.
    EXPECT_EQ(sleeve.sprite, d->slots()[d->findSlot("back")].attachments[0].sprite);

    EXPECT_FLOAT_EQ(d->animations()[d->findAnimation("sway")].duration, 1.0f);
    // The duration may be left out of the JSON, and then the latest key time stands in for it.
    EXPECT_FLOAT_EQ(d->animations()[d->findAnimation("pop")].duration, 0.4f); // its last key
    EXPECT_EQ(d->findAnimation("dance"), -1);
    EXPECT_EQ(d->findAttachment(d->findSlot("hat"), "face"), -1);
}

// Each case makes one mistake in a good document and compares the full error text, so rewording a
// loader message means changing the table too. The part before the second colon is a path into the
// JSON, with array positions counted from 0. Several cases differ only in which check has to catch
// them: an unknown parent and a known parent listed too late give different messages, for example.
TEST(SkeletonDataLoad, BadDataNamesTheFileAndTheField) {
    const json base = json::parse(readText(miniPath));
    struct Case {
        // Changes the case's own copy of the document in place.
        std::function<void(json&)> edit;
        const char* expected; // the whole message after "mini.json: "
    } cases[] = {
        {[](json& d) { d["bones"][1]["parent"] = "nobody"; }, R"(/bones/1/parent: unknown bone "nobody")"},
        {[](json& d) { d["bones"][1]["parent"] = "head"; },
         R"(/bones/1/parent: parent bone "head" must be listed before its children)"},
        {[](json& d) { d["bones"][2]["name"] = "body"; }, R"(/bones/2/name: duplicate bone name "body")"},
        {[](json& d) { d["bones"][2]["name"] = ""; }, "/bones/2/name: a name must not be empty"},
        {[](json& d) { d["bones"] = json::array(); }, "/bones: a skeleton needs at least one bone"},
        {[](json& d) { d["bones"][0]["rotaton"] = 5; }, "/bones/0/rotaton: unknown key"},
        {[](json& d) { d["bones"][1]["y"] = "1"; }, "/bones/1/y: expected a number, found a string"},
        {[](json& d) { d["bones"][1]["y"] = 1e300; }, "/bones/1/y: number out of range"},
        {[](json& d) { d.erase("bones"); }, "/bones: missing"},
        {[](json& d) { d["version"] = 2; }, "/version: unsupported version 2 (this build reads 1)"},
        {[](json& d) { d["version"] = "1"; }, "/version: expected an integer, found a string"},
        {[](json& d) { d["slots"][1]["name"] = "back"; }, R"(/slots/1/name: duplicate slot name "back")"},
        {[](json& d) { d["slots"][0]["bone"] = "tail"; }, R"(/slots/0/bone: unknown bone "tail")"},
        {[](json& d) { d["slots"][2]["attachment"] = "grin"; },
         R"(/slots/2/attachment: slot "head" has no attachment "grin")"},
        {[](json& d) { d["slots"][3]["attachment"] = "plate"; },
         R"(/slots/3/attachment: slot "hat" has no attachment "plate")"},
        {[](json& d) { d["slots"][3]["attachment"] = 3; },
         "/slots/3/attachment: expected a string or null, found a number"},
        {[](json& d) { d["attachments"]["arm"]["bare"]["sprite"] = "sprites/missing.svg"; },
         R"(/attachments/arm/bare/sprite: sprite "sprites/missing.svg": cannot be read)"},
        {[](json& d) { d["attachments"]["arm"]["bare"]["sprite"] = "mini.json"; },
         R"(/attachments/arm/bare/sprite: sprite "mini.json": the root element is not <svg>)"},
        {[](json& d) { d["attachments"]["arm"]["bare"]["sprite"] = "../skeleton/sprites/square.svg"; },
         R"(/attachments/arm/bare/sprite: sprite "../skeleton/sprites/square.svg" is not a path inside the assets folder)"},
        {[](json& d) { d["attachments"]["arm"]["bare"]["sprite"] = "/etc/passwd"; },
         R"(/attachments/arm/bare/sprite: sprite "/etc/passwd" is not a path inside the assets folder)"},
        {[](json& d) { d["attachments"]["arm"]["bare"]["sprite"] = "sprites/../sprites/square.svg"; },
         R"(/attachments/arm/bare/sprite: sprite "sprites/../sprites/square.svg" is not a path inside the assets folder)"},
        {[](json& d) { d["attachments"]["arm"]["bare"].erase("sprite"); },
         "/attachments/arm/bare/sprite: missing"},
        {[](json& d) { d["attachments"]["tail"] = json::object(); },
         R"(/attachments/tail: unknown slot "tail")"},
        {[](json& d) { d["animations"]["sway"]["bones"]["body"]["rotate"][2][0] = 0.2; },
         "/animations/sway/bones/body/rotate/2/0: key times must not go backwards"},
        {[](json& d) { d["animations"]["wave"]["bones"]["arm"]["rotate"][1][0] = 0.7; },
         "/animations/wave/bones/arm/rotate/1/0: key time is past the duration"},
        {[](json& d) { d["animations"]["wave"]["duration"] = -1; },
         "/animations/wave/duration: must not be negative"},
        {[](json& d) { d["animations"]["sway"]["bones"]["tail"] = json::object(); },
         R"(/animations/sway/bones/tail: unknown bone "tail")"},
        {[](json& d) { d["animations"]["sway"]["bones"]["body"]["spin"] = json::array(); },
         "/animations/sway/bones/body/spin: unknown key"},
        {[](json& d) {
             // Two numbers leave out y, so the key as a whole has the wrong shape and the path
             // stops at the key, /0.
             d["animations"]["wave"]["bones"]["arm"]["translate"][0] = json::array({0, 1});
         },
         "/animations/wave/bones/arm/translate/0: expected [time, x, y] with an optional \"stepped\""},
        {[](json& d) {
             // Three elements is a valid length for a rotate key, so the blame falls on the third
             // element itself and the path goes one level deeper, to /0/2.
             d["animations"]["wave"]["bones"]["arm"]["rotate"][0] = json::array({0, 1, "smooth"});
         },
         "/animations/wave/bones/arm/rotate/0/2: expected \"stepped\""},
        {[](json& d) { d["animations"]["sway"]["slots"]["leg"] = json::object(); },
         R"(/animations/sway/slots/leg: unknown slot "leg")"},
        {[](json& d) { d["animations"]["sway"]["slots"]["head"]["attachment"][1][1] = "grin"; },
         R"(/animations/sway/slots/head/attachment/1/1: slot "head" has no attachment "grin")"},
        {[](json& d) { d["animations"]["sway"]["slots"]["head"]["attachment"][1] = json::array({0.5}); },
         "/animations/sway/slots/head/attachment/1: expected [time, \"attachment\" or null]"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps one case's damage from reaching the next.
        json doc = base;
        c.edit(doc);
        const auto r = SkeletonData::fromJson(doc, "mini.json", dataDir);
        // A failed load hands back no data at all, not a partly filled skeleton.
        EXPECT_FALSE(r.data) << c.expected;
        EXPECT_EQ(r.error, std::string("mini.json: ") + c.expected);
    }
    // Tells a broken fixture apart from a broken check: if this fails as well, look at mini.json
    // before the table above.
    EXPECT_TRUE(SkeletonData::fromJson(base, "mini.json", dataDir)) << "the base fixture itself must load";
}

// These cases start from raw text because a parsed json object holds one value per key, so a
// duplicate key is already gone by the time fromJson could look for it.
TEST(SkeletonDataLoad, TextProblemsNameTheFile) {
    const std::string text = readText(miniPath);

    std::string twice = text;
    // The match includes the closing brace, so it depends on how mini.json is spaced and on
    // rotation being the last key of that bone. If the text isn't found, find gives npos and
    // replace throws std::out_of_range.
    const std::string once = R"("rotation": 10})";
    twice.replace(twice.find(once), once.size(), R"("rotation": 10, "rotation": 5})");
    auto r = SkeletonData::parse(twice, "mini.json", dataDir);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, R"(mini.json: /bones/2: duplicate key "rotation")");

    std::string twiceDeep = text;
    // The extra duration goes in front of the one wave already has, which makes the later one the
    // duplicate and checks that nested objects are covered too.
    const std::string wave = R"("wave": {)";
    twiceDeep.replace(twiceDeep.find(wave), wave.size(), R"("wave": {"duration": 2, )");
    r = SkeletonData::parse(twiceDeep, "mini.json", dataDir);
    EXPECT_EQ(r.error, R"(mini.json: /animations/wave: duplicate key "duration")");

    // Half the text leaves brackets open. Only the start of the message is compared, since the
    // position and wording that follow come from the JSON library and from the fixture's length.
    r = SkeletonData::parse(text.substr(0, text.size() / 2), "mini.json", dataDir);
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.error.starts_with("mini.json: not valid JSON: parse error at line")) << r.error;

    r = SkeletonData::load(dataDir + "/nope.json", dataDir);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, dataDir + "/nope.json: cannot be read");
}

// A caller can supply its own SpriteLoader, and the assets folder is then not read: "/nowhere"
// would otherwise make these loads fail. The first half checks that the loader's error text ends
// up behind the JSON path and sprite name, the second that repeated names cause a single request.
TEST(SkeletonDataLoad, SpritesComeThroughTheGivenLoader) {
    std::vector<std::string> asked;
    const SpriteLoader loader = [&](const std::string& name,
                                    std::string& error) -> std::shared_ptr<const Sprite> {
        // Captured by reference, so the test can read the requests and clear them between the two
        // loads.
        asked.push_back(name);
        if (name == "sprites/square.svg") {
            error = "not in the cache";
            return nullptr;
        }
        auto s = std::make_shared<Sprite>();
        s->name = name;
        s->size = {4, 4};
        return s;
    };
    auto r = SkeletonData::load(miniPath, "/nowhere", loader);
    EXPECT_EQ(r.error,
              miniPath + R"(: /attachments/arm/bare/sprite: sprite "sprites/square.svg": not in the cache)");

    json doc = json::parse(readText(miniPath));
    // Points every attachment at one sprite, so a loader called once per attachment would leave
    // several entries in the list. The bindings refer into doc, so the assignment changes the
    // document itself.
    for (auto& [slot, entries] : doc["attachments"].items())
        for (auto& [name, a] : entries.items())
            a["sprite"] = "sprites/wide.svg";
    // Drops the names recorded by the failed load, which would otherwise be counted in the
    // comparison below.
    asked.clear();
    r = SkeletonData::fromJson(doc, "mini.json", "/nowhere", loader);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(asked, std::vector<std::string>{"sprites/wide.svg"}); // asked once, shared after
    // The size is the loader's 4 x 4, not the 2 x 1 of the SVG with that name, so the supplied
    // sprite is the one in use.
    EXPECT_EQ(r.data->slots()[0].attachments[0].sprite->size, glm::vec2(4.0f));
}

TEST(SkeletonDataLoad, ASpritesPivotSitsOnItsAttachmentPoint) {
    // Every sprite 2 x 2 with its pivot at the bottom centre (an SVG's data-pivot="0.5 0").
    const SpriteLoader loader = [](const std::string& name, std::string&) -> std::shared_ptr<const Sprite> {
        auto s = std::make_shared<Sprite>();
        s->name = name;
        s->size = {2, 2};
        // The pivot is a fraction of the sprite's size with y counted from the bottom, so (0.5, 0)
        // is the middle of the lower edge.
        s->pivot = {0.5f, 0.0f};
        return s;
    };
    auto r = SkeletonData::load(miniPath, "/nowhere", loader);
    ASSERT_TRUE(r) << r.error;
    Scene scene;
    auto& a = scene.createNode("post").addComponent<SkeletonAnimation>();
    a.skeletonData = r.data;
    std::vector<DrawItem> items;
    a.emit(items);
    ASSERT_FALSE(items.empty());
    // The back slot's attachment point is the body bone at (0, 1): the quad stands on it.
    EXPECT_NEAR(centreOf(items[0].transform).x, 0.0f, 1e-5f);
    // The lower edge stands at y = 1 and the sprite is 2 high, so the centre is at 1 + 2 / 2 = 2.
    // A centred pivot would give 1.
    EXPECT_NEAR(centreOf(items[0].transform).y, 2.0f, 1e-5f);
    // y = -0.5 in the unit square is the quad's lower edge: 2 - 0.5 * 2 = 1.
    EXPECT_NEAR(applyPoint(items[0].transform, {0, -0.5f}).y, 1.0f, 1e-5f);
}

// ---------------------------------------------------------------- animation

struct SkeletonFixture : ::testing::Test {
    Scene scene;
    std::shared_ptr<const SkeletonData> data;
    // Not owned: the component sits on a node of `scene` and is valid as long as that node is.
    SkeletonAnimation* anim = nullptr;
    void SetUp() override {
        // The time scale is global, so a value set by another test would change how far scene.step
        // moves the tracks.
        Time::resetAll();
        Log::clearRing();
        data = loadMini();
        ASSERT_TRUE(data);
        Node& n = scene.createNode("hero");
        anim = &n.addComponent<SkeletonAnimation>();
        anim->skeletonData = data;
    }
    // Dereferences the result unchecked, so the bone must exist and the component must have data;
    // bonePose gives an empty result otherwise. The value is the bone's local pose, with the setup
    // values already included.
    float rotation(const char* bone) const { return anim->bonePose(bone)->rotation; }
    glm::vec2 position(const char* bone) const { return anim->bonePose(bone)->position; }
    // Turns a null attachment into "(none)" so tables can compare plain strings. An unknown slot
    // also gives null, so a misspelt slot name reads as an empty one.
    std::string shown(const char* slot) const {
        const AttachmentData* a = anim->currentAttachment(slot);
        return a ? a->name : "(none)";
    }
};

using SkeletonTracks = SkeletonFixture;

TEST_F(SkeletonTracks, HigherTrackOverridesOnlyWhatItAnimates) {
    // Whichever is set first, track 1 wins for the arm; the body stays with track 0.
    for (const bool higherFirst : {false, true}) {
        // Empties both tracks, so the second round is not helped by what the first round left
        // playing.
        anim->clearTracks();
        if (higherFirst) {
            ASSERT_TRUE(anim->setAnimation(1, "wave", true));
        }
        ASSERT_TRUE(anim->setAnimation(0, "sway", true));
        if (!higherFirst) {
            ASSERT_TRUE(anim->setAnimation(1, "wave", true));
        }
        scene.step(0.25f);
        SCOPED_TRACE(higherFirst ? "track 1 set first" : "track 0 set first");
        EXPECT_NEAR(rotation("body"), 10.0f, 1e-4f); // sway: halfway to 20
        // The higher track replaces the lower one's offset, it doesn't add to it: 10 + 80 = 90,
        // where a sum with sway's 10 would give 100.
        EXPECT_NEAR(rotation("arm"), 90.0f, 1e-4f);  // setup 10 + wave 80 (sway alone: 20)
        EXPECT_NEAR(position("arm").y, 0.5f, 1e-5f); // wave's translate, halfway
        EXPECT_NEAR(position("arm").x, 0.5f, 1e-5f); // setup x kept under the offset
        EXPECT_NEAR(rotation("head"), 0.0f, 1e-5f);  // nobody animates it
    }
    // The pose is up to date straight after clearing, with no step in between. Sway moves the arm
    // 40 degrees over its 1 s, so at 0.25 s it reads 10 + 10 = 20.
    anim->clearTrack(1);
    EXPECT_NEAR(rotation("arm"), 20.0f, 1e-4f); // back to sway at 0.25
    EXPECT_NEAR(position("arm").y, 0.0f, 1e-5f);
    EXPECT_EQ(anim->currentAnimation(0), "sway");
    // A track with nothing on it reports an empty name.
    EXPECT_EQ(anim->currentAnimation(1), "");
    anim->clearTrack(0);
    EXPECT_NEAR(rotation("arm"), 10.0f, 1e-5f); // setup pose
    EXPECT_NEAR(rotation("body"), 0.0f, 1e-5f);
}

TEST_F(SkeletonTracks, LoopingWrapsAndOneShotHoldsItsLastPose) {
    ASSERT_TRUE(anim->setAnimation(0, "sway", true));
    ASSERT_TRUE(anim->setAnimation(1, "pop", false));
    scene.step(1.25f);
    // 1.25 s on a 1 s loop wraps to 0.25, while the one-shot below is clamped to its 0.4 s
    // duration.
    EXPECT_NEAR(anim->trackTime(0), 0.25f, 1e-5f);
    EXPECT_NEAR(rotation("body"), 10.0f, 1e-4f);
    EXPECT_FALSE(anim->isComplete(0));
    EXPECT_NEAR(anim->trackTime(1), 0.4f, 1e-6f);
    EXPECT_TRUE(anim->isComplete(1));
    // Scale keys multiply the setup scale, whereas rotation and translation keys are added to the
    // setup values: (2, 2) x (2, 3) = (4, 6).
    EXPECT_EQ(anim->bonePose("head")->scale, glm::vec2(4.0f, 6.0f)); // setup 2 x last key (2, 3)
    for (int i = 0; i < 5; ++i)
        scene.step(0.3f);
    EXPECT_EQ(anim->bonePose("head")->scale, glm::vec2(4.0f, 6.0f)); // still held
    // A finished one-shot stays on its track and goes on overriding lower ones until it is cleared
    // or replaced.
    EXPECT_EQ(anim->currentAnimation(1), "pop");
    // Five steps of 0.3 add 1.5 s to the earlier 1.25, and 2.75 wraps to 0.75.
    EXPECT_NEAR(anim->trackTime(0), std::fmod(1.25f + 1.5f, 1.0f), 1e-4f);

    // A one-shot on the bottom track ends too: sway played once stops at its last key.
    ASSERT_TRUE(anim->setAnimation(0, "sway", false));
    scene.step(1.6f);
    EXPECT_NEAR(rotation("body"), 0.0f, 1e-4f);
    EXPECT_NEAR(rotation("arm"), 50.0f, 1e-4f); // setup 10 + last key 40
    EXPECT_TRUE(anim->isComplete(0));
}

// Samples one animation on both sides of its keys. The head's scale runs in a straight line from
// (1, 1) to (2, 3) over 0.4 s: at 0.05 an eighth has passed, giving (1.125, 1.25), and times the
// setup scale of 2 that is (2.25, 2.5). The body's stepped x stays at 0 up to its next key and
// then jumps to 1 with no values in between.
TEST_F(SkeletonTracks, KeysInterpolateLinearlyUnlessStepped) {
    ASSERT_TRUE(anim->setAnimation(0, "pop", false));
    struct Case {
        float at;
        glm::vec2 body;  // stepped translate, on top of setup (0, 1)
        glm::vec2 head;  // linear scale, times setup (2, 2)
        const char* hat; // attachment keys from 0.1
    } cases[] = {
        {0.0f, {0, 1}, {2, 2}, "(none)"},
        {0.05f, {0, 1}, {2.25f, 2.5f}, "(none)"}, // before the hat's first key its slot keeps what it had
        {0.15f, {0, 1}, {2.75f, 3.5f}, "cap"},    // the stepped key still holds
        {0.25f, {1, 1}, {3.25f, 4.5f}, "cap"},
        {0.35f, {1, 1}, {3.75f, 5.5f}, "(none)"},
    };
    float now = 0;
    for (const auto& c : cases) {
        // The table holds absolute times but step takes a difference, so the rows must be in
        // ascending order. The first row steps by 0 and checks the pose at the very start.
        scene.step(c.at - now);
        now = c.at;
        SCOPED_TRACE(c.at);
        EXPECT_NEAR(position("body").x, c.body.x, 1e-5f);
        EXPECT_NEAR(position("body").y, c.body.y, 1e-5f);
        EXPECT_NEAR(anim->bonePose("head")->scale.x, c.head.x, 1e-4f);
        EXPECT_NEAR(anim->bonePose("head")->scale.y, c.head.y, 1e-4f);
        EXPECT_EQ(shown("hat"), c.hat);
    }
}

// A step moves a track by the step length times the game scale times the component's own scale:
// 0.2 x 0.5 x 1 = 0.1, and 0.2 x 1 x 2 = 0.4. A negative product counts as zero.
TEST_F(SkeletonTracks, TimeStandsStillAtTimeScaleZero) {
    struct Case {
        float gameScale, ownScale, expected;
    } cases[] = {
        {1.0f, 1.0f, 0.2f}, {0.0f, 1.0f, 0.0f}, // an open interstitial stops game time
        {1.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 0.4f},
        {0.5f, 1.0f, 0.1f}, {1.0f, -1.0f, 0.0f}, // never runs backwards
    };
    for (const auto& c : cases) {
        // Puts the track back to time 0, so each row's expected value stands alone instead of
        // adding to the previous one.
        ASSERT_TRUE(anim->setAnimation(0, "sway", true));
        Time::setScale(c.gameScale);
        anim->timeScale = c.ownScale;
        scene.step(0.2f);
        EXPECT_NEAR(anim->trackTime(0), c.expected, 1e-6f) << c.gameScale << " x " << c.ownScale;
        // Sway turns the body 20 degrees in its first half second, which is 40 degrees per second.
        // The formula holds only up to 0.5 s, and the largest time in the table is 0.4.
        EXPECT_NEAR(rotation("body"), 40.0f * c.expected, 1e-3f);
    }
    Time::setScale(1.0f);
}

// A call with a bad name or track number must return false, write exactly one log line naming the
// node, and leave tracks, pose and attachments as they were. The state checked after each case is
// the state before the first one, so a side effect in one case also shows up in those that follow.
TEST_F(SkeletonTracks, UnknownNamesLogOneLineAndChangeNothing) {
    ASSERT_TRUE(anim->setAnimation(0, "sway", true));
    scene.step(0.25f);
    const float armBefore = rotation("arm");
    struct Case {
        std::function<bool()> call;
        const char* logged;
    } cases[] = {
        {[&] { return anim->setAnimation(0, "dance", true); }, R"(setAnimation: no animation "dance")"},
        {[&] { return anim->setAnimation(-1, "wave", true); }, R"(setAnimation "wave": no track -1)"},
        {[&] { return anim->setAnimation(SkeletonAnimation::maxTracks, "wave", true); }, "no track 16"},
        {[&] { return anim->setAttachment("leg", "bare"); }, R"(setAttachment: no slot "leg")"},
        {[&] { return anim->setAttachment("arm", "boot"); },
         R"(setAttachment: slot "arm" has no attachment "boot")"},
        {[&] { return anim->setAttachment("hat", "face"); }, R"(slot "hat" has no attachment "face")"},
        {[&] { return anim->setAttachment("arm\n", "x"); }, R"(no slot "arm\n")"}, // one line, escaped
        {[&] {
             // clearTrack has no result to report, so the lambda returns false to fit the check
             // shared with the other cases.
             anim->clearTrack(99);
             return false;
         },
         "clearTrack: no track 99"},
    };
    for (const auto& c : cases) {
        // Compared as a difference, since SetUp and the calls above may have logged already.
        const auto before = Log::totalLines();
        EXPECT_FALSE(c.call()) << c.logged;
        EXPECT_EQ(Log::totalLines(), before + 1) << c.logged;
        const std::string line = Log::recent(1).at(0);
        EXPECT_NE(line.find(c.logged), std::string::npos) << line;
        EXPECT_NE(line.find("\"hero\""), std::string::npos) << line;
        EXPECT_EQ(anim->currentAnimation(0), "sway");
        EXPECT_NEAR(anim->trackTime(0), 0.25f, 1e-6f);
        EXPECT_NEAR(rotation("arm"), armBefore, 1e-5f);
        EXPECT_EQ(shown("arm"), "bare");
        EXPECT_EQ(shown("hat"), "(none)");
    }
}

// A component may exist before it has data. Changes are refused and queries give their empty
// answers: no items, -1, no pose, zero-sized bounds.
TEST_F(SkeletonTracks, WithoutDataEverythingIsQuiet) {
    anim->skeletonData.reset();
    EXPECT_FALSE(anim->setAnimation(0, "sway", true));
    EXPECT_FALSE(anim->setAttachment("arm", "sleeve"));
    EXPECT_EQ(Log::count(R"(SkeletonAnimation on "hero": setAnimation "sway": no skeleton data)"), 1u);
    scene.step(0.1f);
    std::vector<DrawItem> items;
    anim->emit(items);
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(anim->findSlot("arm"), -1);
    EXPECT_FALSE(anim->bonePose("arm"));
    EXPECT_EQ(anim->bounds().size, glm::vec2(0.0f));
}

using SkeletonSlots = SkeletonFixture;

// An attachment set by name is the slot's base choice, and an animation that keys the slot covers
// it without overwriting it.
TEST_F(SkeletonSlots, AttachmentChangesByNameAndAnimationsKeyOverIt) {
    EXPECT_EQ(anim->findSlot("head"), 2);
    EXPECT_EQ(shown("arm"), "bare");
    EXPECT_TRUE(anim->setAttachment("arm", "sleeve"));
    EXPECT_EQ(shown("arm"), "sleeve");
    EXPECT_TRUE(anim->setAttachment("hat", "cap"));
    EXPECT_EQ(shown("hat"), "cap");
    EXPECT_EQ(anim->currentAttachment("nope"), nullptr);

    // sway keys the head: while it plays it decides, and the chosen one returns after.
    EXPECT_TRUE(anim->setAttachment("head", "smile"));
    ASSERT_TRUE(anim->setAnimation(0, "sway", true));
    // The key at time 0 shows as soon as the animation is set, before any step.
    EXPECT_EQ(shown("head"), "face");
    scene.step(0.6f);
    EXPECT_EQ(shown("head"), "smile");
    scene.step(0.5f); // looped round to 0.1
    EXPECT_EQ(shown("head"), "face");
    // Cleared at 0.1, while the key still says "face", so the "smile" that follows can only come
    // from the choice kept underneath.
    anim->clearTrack(0);
    EXPECT_EQ(shown("head"), "smile");
    EXPECT_EQ(shown("arm"), "sleeve"); // never keyed, never touched
}

TEST_F(SkeletonSlots, InitialAnimationStartsWhenTheDataIsTakenUp) {
    // As a template builds it: fields first, then the node goes live.
    Node& n = scene.createInactiveNode("boy");
    auto& fromTemplate = n.addComponent<SkeletonAnimation>();
    fromTemplate.skeletonData = data;
    fromTemplate.animationName = "pop";
    fromTemplate.loop = false;
    n.setActive(true);
    EXPECT_EQ(fromTemplate.currentAnimation(0), "pop");
    scene.step(1.0f);
    EXPECT_TRUE(fromTemplate.isComplete(0));

    // A new skeleton starts over: tracks emptied, slots back to their setup attachments.
    EXPECT_TRUE(fromTemplate.setAttachment("arm", "sleeve"));
    EXPECT_TRUE(fromTemplate.setAnimation(1, "wave", true));
    fromTemplate.animationName = "sway";
    // Same content but a different object, and that alone counts as a new skeleton. animationName
    // is set first because it is read when the new data is taken up.
    fromTemplate.skeletonData = loadMini();
    EXPECT_EQ(fromTemplate.currentAnimation(0), "sway");
    EXPECT_EQ(fromTemplate.currentAnimation(1), "");
    EXPECT_EQ(fromTemplate.currentAttachment("arm")->name, "bare");
    EXPECT_NEAR(fromTemplate.trackTime(0), 0.0f, 1e-6f);

    Node& m = scene.createNode("ghost");
    auto& unknown = m.addComponent<SkeletonAnimation>();
    // An initial animation the data doesn't have leaves track 0 empty and logs the same message as
    // a direct setAnimation call, with the data's source path in it.
    unknown.animationName = "dance";
    unknown.skeletonData = data;
    EXPECT_EQ(unknown.currentAnimation(0), "");
    EXPECT_EQ(
        Log::count(std::string("SkeletonAnimation on \"ghost\": setAnimation: no animation \"dance\" in \"") +
                   miniPath + "\""),
        1u);
}

using SkeletonDrawing = SkeletonFixture;

// Works out each quad by hand from node (1, 2), body (0, 1) and the bones below it. The arm bone
// is at (1.5, 3), and its attachment at (0, -0.5) turned 10 degrees moves by (0.5 sin 10, -0.5 cos
// 10), which puts the centre near (1.5868, 2.5076).
TEST_F(SkeletonDrawing, OneItemPerShownAttachmentInSlotOrder) {
    anim->node().transform().setPosition(glm::vec2(1.0f, 2.0f));
    anim->sortingOrder = 7;
    std::vector<DrawItem> items;
    anim->emit(items);
    ASSERT_EQ(items.size(), 3u); // the hat slot shows nothing
    // The back and the sleeve name the same file and so share one sprite object, as do the bare
    // arm and the face. That makes pointer comparison enough here, and is why `back` turns up
    // again for the sleeve below.
    const auto& back = data->slots()[0].attachments[0].sprite;
    const auto& square = data->slots()[1].attachments[data->findAttachment(1, "bare")].sprite;
    EXPECT_EQ(items[0].sprite, back);
    EXPECT_EQ(items[1].sprite, square);
    EXPECT_EQ(items[2].sprite, square);
    for (const auto& it : items) {
        EXPECT_EQ(it.kind, DrawItem::Kind::Sprite);
        EXPECT_EQ(it.space, DrawItem::Space::World);
        EXPECT_EQ(it.sortingOrder, 7);
        EXPECT_EQ(it.source, anim);
    }
    const float s10 = std::sin(glm::radians(10.0f)), c10 = std::cos(glm::radians(10.0f));
    struct Expect {
        glm::vec2 centre, size;
    } expected[] = {
        {{1.0f, 3.0f}, {2.0f, 1.0f}},                           // back: body at (0, 1)
        {{1.5f + 0.5f * s10, 3.0f - 0.5f * c10}, {1.0f, 1.0f}}, // arm: hangs 0.5 below a 10 degree bone
        {{1.0f, 4.0f}, {2.0f, 2.0f}},                           // head: bone scale 2
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(centreOf(items[i].transform).x, expected[i].centre.x, 1e-5f);
        EXPECT_NEAR(centreOf(items[i].transform).y, expected[i].centre.y, 1e-5f);
        EXPECT_NEAR(axisLengths(items[i].transform).x, expected[i].size.x, 1e-5f);
        EXPECT_NEAR(axisLengths(items[i].transform).y, expected[i].size.y, 1e-5f);
    }

    // The world pass draws them in the same order; a later slot stays on top.
    anim->setAttachment("hat", "cap");
    anim->setAttachment("arm", "sleeve"); // wide sprite turned 90 degrees on the arm
    DrawList list;
    buildDrawList(scene, list);
    ASSERT_EQ(list.items.size(), 4u);
    EXPECT_EQ(list.items[1].sprite, back);
    // Still 2 along the sprite's own x axis: turning the quad changes the direction of the axes,
    // not their length.
    EXPECT_NEAR(axisLengths(list.items[1].transform).x, 2.0f, 1e-5f);
    EXPECT_NEAR(centreOf(list.items[1].transform).x, 1.5f + 0.5f * s10, 1e-5f);
    EXPECT_NEAR(centreOf(list.items[3].transform).y, 5.0f, 1e-5f); // hat: 0.5 above the head, scaled 2
    // The hat hangs on the head bone and takes over its scale of 2, so the 2 x 1 sprite is drawn 4
    // x 2.
    EXPECT_NEAR(axisLengths(list.items[3].transform).x, 4.0f, 1e-5f);

    anim->node().setActive(false);
    // The list is rebuilt from scratch, so the four items of the previous pass don't linger.
    buildDrawList(scene, list);
    EXPECT_TRUE(list.items.empty());
}

// Checks the order of the transforms: attachment, then bone, then node. The node's quarter turn
// takes (x, y) to (-y, x), so the arm bone at (0.5, 1.5) becomes (-1.5, 0.5), is halved to (-0.75,
// 0.25) and then moved by (-2, 0) to (-2.75, 0.25). Applying the move before the turn or the scale
// would land elsewhere.
TEST_F(SkeletonDrawing, FollowsTheNodeAndTheAnimatedBones) {
    Node& n = anim->node();
    n.transform().setPosition(glm::vec2(-2.0f, 0.0f));
    n.transform().setLocalEulerAngles({0, 0, 90});
    n.transform().setLocalScale({0.5f, 0.5f, 1.0f});
    ASSERT_TRUE(anim->setAnimation(0, "wave", true)); // arm at 90 degrees, lifted 0.5 at 0.25 s
    scene.step(0.25f);
    // Arm bone in skeleton space: (0.5, 1.5), turned 90: its attachment hangs to +x.
    const glm::mat3 arm = *anim->boneWorldTransform("arm");
    EXPECT_NEAR(applyPoint(arm, {0, 0}).x, -2.0f - 0.75f, 1e-5f);
    EXPECT_NEAR(applyPoint(arm, {0, 0}).y, 0.25f, 1e-5f);
    std::vector<DrawItem> items;
    anim->emit(items);
    ASSERT_EQ(items.size(), 3u);
    // Hanging 0.5 down the bone: bone turned 90 + node turned 90 points it along +y in the world.
    EXPECT_NEAR(centreOf(items[1].transform).x, -2.75f, 1e-5f);
    // The first 0.25 is the bone's own height, the second is the 0.5 hanging length halved by the
    // node's scale.
    EXPECT_NEAR(centreOf(items[1].transform).y, 0.25f + 0.25f, 1e-5f);
    EXPECT_FALSE(anim->boneWorldTransform("tail"));
}

TEST_F(SkeletonDrawing, BoundsEncloseEveryDrawnAttachment) {
    anim->node().transform().setPosition(glm::vec2(1.0f, 2.0f));
    // back [0, 2] x [2.5, 3.5]; head [0, 2] x [3, 5]; the arm's square turned 10 degrees
    // about (1.5868, 2.5076) reaches 0.5792 out on both axes.
    const float s10 = std::sin(glm::radians(10.0f)), c10 = std::cos(glm::radians(10.0f));
    // A unit square turned by an angle reaches 0.5 * (sin + cos) from its centre along both axes:
    // 0.5 * (0.1736 + 0.9848) = 0.5792. The arm therefore sets the right and lower limits, while
    // the back and head set the left one and the head the top.
    const float armX = 1.5f + 0.5f * s10, armY = 3.0f - 0.5f * c10, reach = 0.5f * (s10 + c10);
    const Bounds2D b = anim->bounds();
    EXPECT_NEAR(b.min().x, 0.0f, 1e-5f);
    EXPECT_NEAR(b.max().x, armX + reach, 1e-5f);
    EXPECT_NEAR(b.min().y, armY - reach, 1e-5f);
    EXPECT_NEAR(b.max().y, 5.0f, 1e-5f);
    anim->setAttachment("hat", "cap"); // 4 x 2 centred at (1, 5)
    // Bounds follow an attachment change at once: the hat is 2 high around y = 5, so the top is 6,
    // and 4 wide around x = 1, so the left edge is -1.
    EXPECT_NEAR(anim->bounds().max().y, 6.0f, 1e-5f);
    EXPECT_NEAR(anim->bounds().min().x, -1.0f, 1e-5f);
}

// ---------------------------------------------------------------- level 1's boy

struct BoySkeleton : ::testing::Test {
    Scene scene;
    std::shared_ptr<const SkeletonData> boy;
    void SetUp() override {
        Time::resetAll();
        auto r = SkeletonData::load(std::string(SNAPFIT_ASSETS) + "/skeletons/boy.json", SNAPFIT_ASSETS);
        ASSERT_TRUE(r) << r.error;
        boy = r.data;
    }
    // Adds a new node for each call, so one scene can hold several boys that share the data but
    // play and dress independently. The reference is to a component in `scene`.
    SkeletonAnimation& make(const char* name) {
        auto& a = scene.createNode(name).addComponent<SkeletonAnimation>();
        a.skeletonData = boy;
        return a;
    }
};

TEST_F(BoySkeleton, StandsAboutThreeAndAHalfUnitsTallOnItsOrigin) {
    const Bounds2D b = make("boy").bounds();
    EXPECT_NEAR(b.min().y, 0.0f, 0.05f); // soles on the node's origin
    EXPECT_GT(b.size.y, 3.3f);
    EXPECT_LT(b.size.y, 3.7f);
    EXPECT_NEAR(b.center.x, 0.0f, 0.05f);
}

TEST_F(BoySkeleton, TheGameSwapsEightAttachments) {
    // Sweater (body, entries 0-3), then boots (foot, entries 4-7), as the level swaps them.
    struct Swap {
        const char *slot, *before, *after;
    } swaps[] = {
        {"torso", "vest", "sweater"},        {"arm_l", "arm_bare", "arm_sleeve"},
        {"arm_r", "arm_bare", "arm_sleeve"}, {"collar", nullptr, "collar"},
        {"foot_l", "foot_bare", "boot"},     {"foot_r", "foot_bare", "boot"},
        {"leg_l", "leg", "leg_sock"},        {"leg_r", "leg", "leg_sock"},
    };
    auto& a = make("boy");
    std::vector<DrawItem> before, after;
    // Taken before the swaps, because the count afterwards is judged against it.
    a.emit(before);
    for (const auto& s : swaps) {
        SCOPED_TRACE(s.slot);
        const AttachmentData* now = a.currentAttachment(s.slot);
        if (s.before) {
            ASSERT_TRUE(now);
            EXPECT_EQ(now->name, s.before);
        } else {
            EXPECT_FALSE(now);
        }
        EXPECT_TRUE(a.setAttachment(s.slot, s.after));
        EXPECT_EQ(a.currentAttachment(s.slot)->name, s.after);
    }
    a.emit(after);
    // Seven of the eight swaps replace one drawn attachment by another; the collar's slot was
    // empty, so it is the one that adds an item.
    EXPECT_EQ(after.size(), before.size() + 1); // the collar appears
    EXPECT_EQ(a.currentAttachment("hat"), nullptr);
    EXPECT_TRUE(a.setAttachment("hat", "hat")); // for a level that lets the hat ride along
}

// Compares a boy playing warm over shiver with one playing warm alone. They match only if warm
// keys each rotation and translation that shiver moves, so a bone left out of warm would keep
// trembling and fail here by name.
TEST_F(BoySkeleton, WarmOnTrackOneStopsTheShiverAndCheersHimUp) {
    auto& both = make("both");
    auto& warmOnly = make("warm");
    ASSERT_TRUE(both.setAnimation(0, "shiver", true));
    EXPECT_EQ(both.currentAttachment("head")->name, "head_cold");
    scene.step(0.05f);
    EXPECT_GT(std::fabs(both.bonePose("torso")->rotation), 0.5f); // shivering
    ASSERT_TRUE(both.setAnimation(1, "warm", true));
    // Both warm tracks start with no step between them, so they stay in phase even though shiver
    // has a 0.05 s lead.
    ASSERT_TRUE(warmOnly.setAnimation(0, "warm", true));
    // 40 frames at 60 per second cover about 0.67 s, checked frame by frame because a trembling
    // bone can pass through the right angle at a single moment.
    for (int frame = 0; frame < 40; ++frame) {
        scene.step(1.0f / 60.0f);
        for (const BoneData& bone : boy->bones()) {
            const auto p = both.bonePose(bone.name), q = warmOnly.bonePose(bone.name);
            // Fatal, so the first mismatch stops the test with its bone and frame instead of
            // repeating for the frames after it.
            ASSERT_NEAR(p->rotation, q->rotation, 1e-4f) << bone.name << " at frame " << frame;
            ASSERT_NEAR(p->position.x, q->position.x, 1e-5f) << bone.name << " at frame " << frame;
            ASSERT_NEAR(p->position.y, q->position.y, 1e-5f) << bone.name << " at frame " << frame;
        }
    }
    EXPECT_EQ(both.currentAttachment("head")->name, "head_happy");
    EXPECT_LT(both.bonePose("arm_l")->rotation, -120.0f); // arms up
    EXPECT_GT(both.bonePose("arm_r")->rotation, 120.0f);
    // A looping track doesn't count as complete, however long it has played.
    EXPECT_FALSE(both.isComplete(1));
}

} // namespace
