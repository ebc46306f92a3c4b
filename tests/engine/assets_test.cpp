/*
 * Tests the path from template text to live nodes: parsing against a component registry, caching,
 * instantiation into a scene, and the assets a template names. Most tests parse a short JSON text
 * or load a file from the test data folder, instantiate it, and read the Probe components and the
 * Journal to see what was filled and when. The asset root, both caches, the journal and the log
 * ring are shared by the process, so the fixture puts them into a known state before each test.
 * Registration itself is tested on local registries, which leaves the shared one as it was.
 */
#include "assets_probe.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/EngineComponents.hpp"
#include "engine/assets/Prefetch.hpp"
#include "engine/assets/Template.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/ArtPrefetch.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Drawable.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace eng;
using probe::Journal;
using probe::Probe;

namespace {

// One registry serves the whole run and is handed out as const, so tests that register types build
// their own. The flag is set only after both calls return; the engine types go first because the
// probes refer to BoxCollider2D.
const ComponentRegistry& registry() {
    static ComponentRegistry reg;
    static bool filled = false;
    if (!filled) {
        registerEngineComponents(reg);
        probe::registerProbes(reg);
        filled = true;
    }
    return reg;
}

// GoogleTest builds a new fixture object for each test, so the scene starts empty every time; only
// the process-wide state needs the explicit work in SetUp and TearDown.
struct Assets_ : ::testing::Test {
    Scene scene;
    std::string savedRoot;

    void SetUp() override {
        savedRoot = Assets::root();
        // The path is joined by literal concatenation, so SNAPFIT_TEST_DATA has to expand to a
        // string literal. The old root is saved one line earlier and put back in TearDown.
        Assets::setRoot(SNAPFIT_TEST_DATA "/templates");
        TemplateCache::clear();
        AssetCache::clear();
        Journal::get().reset();
        Log::clearRing();
    }
    // Runs before the scene member is destroyed, so nodes a test left behind are still alive here
    // and may still hold templates and assets.
    void TearDown() override {
        TemplateCache::clear();
        Assets::setRoot(savedRoot);
    }

    // "lv5.json" is only the label that error messages start with; the text comes from memory and
    // no file of that name is read.
    std::shared_ptr<const Template> parse(std::string_view text, std::string& error) {
        return parseTemplate(text, "lv5.json", error, registry());
    }
    // Uses EXPECT because ASSERT_ macros return without a value and do not compile in a function
    // that returns one. A failure is recorded but the null pointer still comes back, so callers
    // check it before they dereference it.
    std::shared_ptr<const Template> parseOk(std::string_view text) {
        std::string error;
        auto t = parse(text, error);
        EXPECT_TRUE(t) << error;
        return t;
    }
    std::shared_ptr<const Template> loadOk(std::string_view assetPath) {
        std::string error;
        auto t = TemplateCache::load(assetPath, error, registry());
        EXPECT_TRUE(t) << error;
        return t;
    }
    // Passes null through, so a failed lookup can be handed straight in; the result is null both
    // for no node and for a node without a Probe.
    static Probe* probeOf(Node* n) { return n ? n->getComponent<Probe>() : nullptr; }
    // Throws (a test failure) rather than hand out a null reference.
    static Probe& probe(Node* n) {
        if (Probe* p = probeOf(n)) return *p;
        throw std::runtime_error("no Probe on that node");
    }
    // Compares the root first and only then searches below it. The result may be null, which
    // probe() turns into an exception.
    static Node* find(const Ref<Node>& root, std::string_view name) {
        return root->name() == name ? root.get() : root->findDescendant(name);
    }
};

// ---- Field kinds ----------------------------------------------------------------------

TEST_F(Assets_, EveryFieldKindLandsInItsField) {
    // Resources::load takes a short name: "level/kinds" stands for "resources/level/kinds.json",
    // the path that loadOk uses for the same template.
    auto t = Resources::load("level/kinds", registry());
    ASSERT_TRUE(t);
    Ref<Node> root = instantiate(*t, scene);
    ASSERT_TRUE(root);
    Node* left = find(root, "left");
    Node* right = find(root, "right");
    ASSERT_TRUE(left && right);
    Probe& p = probe(root.get());

    EXPECT_EQ(root->tag(), "Level");
    EXPECT_EQ(root->transform().localPosition(), glm::vec3(0, 1, 0));
    EXPECT_EQ(left->transform().localEulerAngles(), glm::vec3(0, 0, 90));
    EXPECT_EQ(left->transform().localScale(), glm::vec3(2, 3, 1));
    EXPECT_EQ(right->transform().localPosition(), glm::vec3(1, 0, 0.5f));
    EXPECT_EQ(right->transform().localScale(), glm::vec3(0.5f));
    EXPECT_FALSE(right->activeSelf());

    // Written as a subtraction because 2147483648 does not fit in an int, so the literal would
    // take a wider type before the minus applied. The value is the lowest that a 32-bit int holds.
    EXPECT_EQ(p.i, -2147483647 - 1);
    EXPECT_EQ(p.small, 255);
    EXPECT_FLOAT_EQ(p.f, 1.5f);
    EXPECT_DOUBLE_EQ(p.d, 0.1);
    EXPECT_TRUE(p.b);
    // The two escaped bytes are the UTF-8 form of one accented letter, so this shows that text
    // outside ASCII arrives byte for byte.
    EXPECT_EQ(p.s, "h\xc3\xa9llo");
    EXPECT_EQ(p.v2, glm::vec2(1, 2));
    EXPECT_EQ(p.v3, glm::vec3(1, 2, 3));
    // Eight-bit colour parts are divided by 255, so 128 becomes about 0.502 and not exactly 0.5.
    // The fourth part is the alpha.
    EXPECT_EQ(p.color, (Color{1.0f, 128.0f / 255.0f, 0.0f, 128.0f / 255.0f}));
    EXPECT_EQ(p.mode, probe::Mode::Done);
    EXPECT_EQ(p.target.get(), right);
    EXPECT_EQ(p.other.get(), probeOf(right));
    EXPECT_EQ(p.anyProbe.get(), probeOf(right)); // Ref<ProbeBase> takes the derived Probe
    EXPECT_EQ(p.box.get(), left->getComponent<BoxCollider2D>());
    ASSERT_TRUE(p.sprite);
    EXPECT_EQ(p.sprite->name, "sprites/piece.svg");
    EXPECT_EQ(p.sprite->size, glm::vec2(1.2f, 0.8f));
    ASSERT_TRUE(p.clip);
    EXPECT_EQ(p.clip->name, "sounds/click.wav");
    EXPECT_NEAR(p.clip->duration, 0.25, 1e-9);
    ASSERT_TRUE(p.font);
    EXPECT_EQ(p.font->path, "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf");
    EXPECT_EQ(p.ease.kind(), Ease::Kind::InOutBack);
    // The names keep the text of the template, in its order. The second handler names the base
    // type although the node carries a Probe.
    EXPECT_EQ(p.click.boundNames(),
              (std::vector<std::string>{"@right#Probe._OnClickBtnNext", "@level#ProbeBase._OnClickBase"}));
    ASSERT_TRUE(p.effect);
    EXPECT_EQ(p.effect.path(), "templates/particle.json");
    EXPECT_EQ(p.ints, (std::vector<int>{1, 2, 3}));
    // A null entry keeps its place in the list: the size is 3 and the middle reference is empty,
    // so the indices of the others do not shift.
    ASSERT_EQ(p.nodes.size(), 3u);
    EXPECT_EQ(p.nodes[0].get(), left);
    EXPECT_FALSE(p.nodes[1]);
    EXPECT_EQ(p.nodes[2].get(), right);
    EXPECT_EQ(p.grid, (std::vector<std::vector<float>>{{1, 2}, {}, {3.5f}}));
    EXPECT_EQ(p.count, 2); // a field registered on the base
    ASSERT_EQ(p.items.size(), 2u);
    EXPECT_EQ(p.items[0].obj.get(), left);
    EXPECT_EQ(p.items[0].box.get(), left->getComponent<BoxCollider2D>());
    EXPECT_TRUE(p.items[0].selected);
    EXPECT_EQ(p.items[0].slot, glm::vec2(-1, -3));
    ASSERT_EQ(p.items[0].img.size(), 2u);
    // Compares pointers, not contents: both places name the same file and must get the same
    // object.
    EXPECT_EQ(p.items[0].img[0], p.sprite); // one sprite, shared through the cache
    EXPECT_EQ(p.items[0].img[1]->pivot, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(p.items[1].obj.get(), right);
    EXPECT_FALSE(p.items[1].selected); // keys left out keep the record's defaults

    auto& box = *left->getComponent<BoxCollider2D>();
    EXPECT_EQ(box.size, glm::vec2(1.2f, 0.8f));
    EXPECT_EQ(box.offset, glm::vec2(0, 0.1f));

    Probe& r = probe(right);
    // The right node is inactive and its Probe is disabled as well; the fields are filled all the
    // same, since filling does not wait for a component to start.
    EXPECT_FALSE(r.enabled());
    EXPECT_EQ(r.i, 5);
    EXPECT_EQ(r.color, (Color{0, 0.5f, 1, 1}));
    EXPECT_EQ(r.ease.kind(), Ease::Kind::Curve);
    EXPECT_FALSE(r.sprite);
}

// ---- Bad templates ------------------------------------------------------------------

// A valid template with one hole: bad cases swap a piece of it.
std::string withProbe(const std::string& probeFields, const std::string& extraNodes = "") {
    // The Probe is component 0 of the root, so a fault in its fields is reported below
    // /root/components/0. The nodes are chosen for bad references: "a" and its child "a1" have no
    // components, and "b" has a BoxCollider2D but no Probe. A non-empty extraNodes has to begin
    // with a comma, because it is appended after "b" in the children array; its first node becomes
    // /root/children/2.
    return R"({"version": 1, "root": {"name": "level", "id": "level", "components": [{"type": "Probe")" +
           (probeFields.empty() ? "" : ", " + probeFields) +
           R"(}], "children": [{"name": "a", "id": "a", "children": [{"name": "a1", "id": "a1"}]},)"
           R"( {"name": "b", "id": "b", "components": [{"type": "BoxCollider2D"}]})" +
           extraNodes + "]}}";
}

// Goes through the texts one by one and compares the whole message, so changing the wording in the
// parser means changing it here. A message consists of the label, a JSON pointer to the faulty
// value and the reason.
TEST_F(Assets_, EachKindOfBadTemplateNamesFilePointerAndFault) {
    struct Case {
        std::string text;
        std::string error; // empty: the text is valid
        // Set where the rest of the message depends on the JSON parser or on the system, such as
        // the reason a font cannot be found; only the start is compared then.
        bool prefix = false; // the message goes on with another module's reason
    };
    const std::string compField = "lv5.json: /root/components/0/";
    // Pointers follow JSON Pointer escaping, where "~" becomes "~0" and "/" becomes "~1", so the
    // key a/b~ shows up as a~1b~0. A newline inside a key is printed as a backslash and an n,
    // which keeps the message on one line. Number cases sit just past a limit where they can:
    // 2147483648 is one more than the largest int, and -1 one less than the smallest std::uint8_t.
    // An index in a pointer starts at zero, so ints/1 is the second element.
    const std::vector<Case> cases = {
        {R"({"version": 2, "root": {"name": "x"}})", "lv5.json: /version: unsupported version 2 (this build reads version 1)"},
        {R"({"root": {"name": "x"}})", "lv5.json: missing key 'version'"},
        {R"({"version": 1})", "lv5.json: missing key 'root' (or 'nodes' for a scene)"},
        {R"({"version": 1, "root": {"name": "x"}, "nodes": []})", "lv5.json: a template has \"root\" or \"nodes\", not both"},
        {R"({"version": 1, "root": {"name": "x"}, "extra": 1})", "lv5.json: /extra: unknown key"},
        {R"({"version": 1, "root": {"name": "x", "kids": []}})", "lv5.json: /root/kids: unknown key"},
        {R"({"version": 1, "root": {"name": "x", "a/b~": 1}})", "lv5.json: /root/a~1b~0: unknown key"},
        {R"({"version": 1, "root": {"name": "x", "k\ny": 1}})", "lv5.json: /root/k\\ny: unknown key"},
        {R"({"version": 1, "root": {"id": "x"}})", "lv5.json: /root: missing key 'name'"},
        {R"({"version": 1, "root": {"name": 3}})", "lv5.json: /root/name: expected a string"},
        {R"({"version": 1, "root": {"name": "x", "position": [1]}})", "lv5.json: /root/position: expected [x, y] or [x, y, z]"},
        {R"({"version": 1, "root": {"name": "x", "active": 1}})", "lv5.json: /root/active: expected true or false"},
        {R"({"version": 1, "root": {"name": "x", "id": "a#b"}})",
         "lv5.json: /root/id: an id holds only letters, digits, '_' and '-'"},
        {R"({"version": 1, "root": {"name": "x", "components": [{"i": 1}]}})", "lv5.json: /root/components/0: missing key 'type'"},
        {R"({"version": 1, "root": {"name": "x", "components": [{"type": "Nope"}]}})",
         "lv5.json: /root/components/0/type: unknown component type 'Nope'"},
        {R"({"version": 1, "root": {"name": "x", "components": [{"type": "ProbeBase"}]}})",
         "lv5.json: /root/components/0/type: component type 'ProbeBase' cannot be created (it is abstract)"},
        {withProbe(R"("minPos": 1)"), compField + "minPos: unknown field of Probe"},
        {withProbe(R"("f": "fast")"), compField + "f: expected a number"},
        {withProbe(R"("i": 1.5)"), compField + "i: expected an integer"},
        {withProbe(R"("i": 2147483648)"), compField + "i: number out of range (-2147483648 to 2147483647)"},
        {withProbe(R"("small": -1)"), compField + "small: number out of range (0 to 255)"},
        {withProbe(R"("f": 1e300)"), compField + "f: number out of range for a float"},
        {withProbe(R"("b": "yes")"), compField + "b: expected true or false"},
        {withProbe(R"("v2": [1, 2, 3])"), compField + "v2: expected [x, y]"},
        {withProbe(R"("v3": [1, "2"])"), compField + "v3/1: expected a number"},
        {withProbe(R"("color": "orange")"), compField + "color: expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]"},
        {withProbe(R"("color": [1, 2, 0])"), compField + "color/1: a colour part must lie in 0..1"},
        {withProbe(R"("ease": "Wobbly")"), compField + "ease: unknown ease name \"Wobbly\""},
        {withProbe(R"("ints": [1, "x"])"), compField + "ints/1: expected an integer"},
        {withProbe(R"("grid": [[1], [true]])"), compField + "grid/1/0: expected a number"},
        {withProbe(R"("target": "@nobody")"), compField + "target: no node with id 'nobody'"},
        {withProbe(R"("target": "a")"), compField + "target: expected a node reference \"@id\""},
        {withProbe(R"("target": "@a#Probe")"), compField + "target: expected a node reference \"@id\""},
        {withProbe(R"("box": "@a#BoxCollider2D")"), compField + "box: node 'a' has no BoxCollider2D"},
        {withProbe(R"("box": "@a")"), compField + "box: node 'a' has no BoxCollider2D"},
        {withProbe(R"("other": "@b#BoxCollider2D")"), compField + "other: BoxCollider2D is not a Probe"},
        {withProbe(R"("other": "@b#Sprite")"), compField + "other: unknown component type 'Sprite'"},
        {withProbe(R"("items": [{"obj": "@a"}, {"obj": "@a", "bogus": 1}])"), compField + "items/1/bogus: unknown field of Item"},
        {withProbe(R"("items": [{"box": "@a1#BoxCollider2D"}])"), compField + "items/0/box: node 'a1' has no BoxCollider2D"},
        {withProbe(R"("items": {"obj": "@a"})"), compField + "items: expected an array"},
        {withProbe(R"("sprite": "sprites/nope.svg")"), compField + "sprite: missing asset file 'sprites/nope.svg'"},
        {withProbe(R"("sprite": "../templates/sprites/piece.svg")"),
         compField + "sprite: asset path must stay inside the assets folder: '../templates/sprites/piece.svg'"},
        {withProbe(R"("sprite": "/etc/passwd")"), compField + "sprite: asset path must stay inside the assets folder: '/etc/passwd'"},
        {withProbe(R"("sprite": "sounds/click.wav")"), compField + "sprite: a sprite must be an .svg file: 'sounds/click.wav'"},
        {withProbe(R"("font": "NoSuchFont")"), compField + "font: missing font 'NoSuchFont'", true},
        {withProbe(R"("effect": "templates/none.json")"),
         compField + "effect: cannot load template: missing asset file 'templates/none.json'"},
        {withProbe(R"("click": "@level#Probe._OnClickBtnNext")"), compField + "click: expected a list of handlers", true},
        {withProbe(R"("click": ["@level#Probe"])"), compField + "click/0: expected a handler \"@id#Type.method\""},
        {withProbe(R"("click": ["@level#Probe._Nope"])"), compField + "click/0: unknown method '_Nope' of Probe"},
        {withProbe(R"("click": ["@b#Probe._OnClickBtnNext"])"), compField + "click/0: node 'b' has no Probe"},
        {withProbe(R"("click": ["@zz#Probe._OnClickBtnNext"])"), compField + "click/0: no node with id 'zz'"},
        {withProbe("", R"(, {"name": "c", "id": "a1"})"), "lv5.json: /root/children/2/id: duplicate id 'a1' (also at /root/children/0/children/0)"},
        {R"({"version": 1, "root": {"name": "x", "components": [{"type": "Probe", "enabled": 0}]}})",
         "lv5.json: /root/components/0/enabled: expected true or false"},
        {R"({"version": 1, "root": {"name": "x", "template": "templates/piece.json"}})",
         ""}, // valid: a nested instance may rename its root
        {R"({"version": 1, "root": {"template": "templates/piece.json", "children": []}})",
         "lv5.json: /root/children: a template instance takes no components or children"},
        {R"({"version": 1, "nodes": [{"template": "scene.json"}]})", "lv5.json: /nodes/0/template: a nested template must have a single root"},
        {std::string(200, '[') + std::string(200, ']'), "lv5.json: values nested deeper than 128"},
        {"{\"version\": 1, \"root\": {\"name\": \"x\"}", "lv5.json: parse error at line 1", true},
        {withProbe(R"("d": -1e390)"), "lv5.json: number overflow parsing '-1e390'", true},
    };
    for (const auto& c : cases) {
        std::string error;
        auto t = parse(c.text, error);
        // The valid text stands among the bad ones to mark the border of a rule: a nested instance
        // may have its own name, while the case after it shows that it may not have children.
        if (c.error.empty()) {
            EXPECT_TRUE(t) << c.text << "\n" << error;
            continue;
        }
        EXPECT_FALSE(t) << c.text;
        // rfind with position 0 can match only at the start of the string, so this is a prefix
        // test.
        if (c.prefix)
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
        else
            EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
    // Parsing has no scene to work on, and neither the good nor the bad texts may leave a node or
    // a started component behind.
    EXPECT_EQ(scene.nodeCount(), 0u);
    EXPECT_EQ(Journal::get().creates, 0);
}

TEST_F(Assets_, ADamagedOrMissingSoundIsSilentAndADamagedPictureAPlaceholder) {
    const struct {
        std::string fields;
        std::string warning;
    } cases[] = {
        {R"("clip": "sprites/piece.svg")", "WARNING sound 'sprites/piece.svg': "},
        {R"("clip": "sounds/none.wav")", "WARNING sound 'sounds/none.wav': missing asset file 'sounds/none.wav'; it plays silence"},
        {R"("sprite": "sprites/damaged.svg")", "WARNING sprite 'sprites/damaged.svg': bad viewBox; a placeholder is drawn instead"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        AssetCache::clear();
        Log::clearRing();
        auto t = parseOk(withProbe(c.fields));
        ASSERT_TRUE(t);
        ASSERT_EQ(Log::ring().size(), 1u);
        EXPECT_EQ(Log::ring().front().rfind(c.warning, 0), 0u) << Log::ring().front();
        auto roots = instantiateAll(*t, scene);
        // Each case fills either clip or sprite, so the two if blocks check whichever is there,
        // and the later check that one of them is set keeps a case from passing with nothing
        // tested.
        std::vector<Probe*> probes;
        for (const auto& r : roots) r->getComponentsInChildren(probes);
        ASSERT_FALSE(probes.empty());
        const Probe& p = *probes.front();
        if (p.clip) {
            EXPECT_TRUE(p.clip->silent);
        }
        if (p.sprite) {
            EXPECT_TRUE(p.sprite->placeholder);
            EXPECT_EQ(p.sprite->size, glm::vec2(1, 1));
        }
        EXPECT_TRUE(p.clip || p.sprite);
        // Removes this round's copy, so the next round starts without nodes from the one before.
        for (const auto& r : roots) scene.destroyNow(*r);
    }
    // A sprite that is not there at all is a mistake in the template, not damage: still refused.
    std::string error;
    EXPECT_FALSE(parse(withProbe(R"("sprite": "sprites/nope.svg")"), error));
}

// Compares the state before and after two loads that fail, one on a bad field and one on a missing
// file. Node count, number of onCreate calls and the live reference must all stay as they were.
TEST_F(Assets_, FailedLoadCreatesNothingAndLeavesTheLiveLevel) {
    Ref<Node> live = Resources::instantiate("level/kinds", nullptr, false, registry());
    ASSERT_TRUE(live);
    // Taken after the good level is built, so the comparisons below measure only what the failed
    // loads add.
    const std::size_t nodes = scene.nodeCount();
    const int creates = Journal::get().creates;
    Log::clearRing();

    // The fault sits in the last component, after nodes a careless builder would have made.
    Ref<Node> bad = Resources::instantiate("level/bad_late", nullptr, false, registry());
    EXPECT_FALSE(bad);
    EXPECT_EQ(scene.nodeCount(), nodes);
    EXPECT_EQ(Journal::get().creates, creates);
    EXPECT_TRUE(live);
    EXPECT_EQ(Log::count("resources/level/bad_late.json: /root/children/1/components/0/f: expected a number"), 1u);

    // The short name is expanded before the file is looked up, so the log shows the full asset
    // path with folder and extension.
    EXPECT_FALSE(Resources::instantiate("level/lv99", nullptr, false, registry()));
    EXPECT_EQ(Log::count("missing asset file 'resources/level/lv99.json'"), 1u);
    EXPECT_EQ(scene.nodeCount(), nodes);
}

TEST_F(Assets_, ArbitraryBytesAreAnErrorNeverACrash) {
    // The inputs fail at different depths: no text, bytes that are not UTF-8, valid JSON of the
    // wrong type, and a zero byte inside a string. The last one is built with an explicit length,
    // because the constructor that takes only a pointer would stop at the zero byte.
    const std::vector<std::string> inputs = {"", "\xff\xfe", "null", "[]", "{\"version\": 1, \"root\": []}",
                                             std::string("{\"version\":1,\"root\":{\"name\":\"\0\"}}", 31)};
    for (const auto& in : inputs) {
        std::string error;
        EXPECT_FALSE(parse(in, error));
        // The error has to start with the label even when the text cannot be parsed at all, so a
        // message can be traced to its source.
        EXPECT_EQ(error.rfind("lv5.json: ", 0), 0u) << error;
    }
}

// ---- References, copies, lifecycle --------------------------------------------------

TEST_F(Assets_, ReferenceIntoAnotherBranchResolvesToTheNewCopy) {
    // The node "deep" comes before "far" in the tree, so its references point forward to something
    // not yet built when nodes are made in order. "other" names the component type after the "#",
    // while "box" gives only the node and the type follows from the field.
    auto t = parseOk(R"({"version": 1, "root": {"name": "level", "children": [
        {"name": "left", "children": [{"name": "deep", "components": [
            {"type": "Probe", "other": "@far#Probe", "box": "@far", "target": "@farNode"}]}]},
        {"name": "right", "children": [{"name": "far", "id": "far", "components": [{"type": "BoxCollider2D"}, {"type": "Probe"}],
                                        "children": [{"name": "farNode", "id": "farNode"}]}]}]}})");
    ASSERT_TRUE(t);
    Ref<Node> root = instantiate(*t, scene);
    Probe& deep = probe(find(root, "deep"));
    Node* far = find(root, "far");
    EXPECT_EQ(deep.other.get(), probeOf(far));
    EXPECT_EQ(deep.box.get(), far->getComponent<BoxCollider2D>());
    EXPECT_EQ(deep.target.get(), find(root, "farNode"));
}

// A Template is a plan that can be built many times. References with an "@" must lead to nodes of
// the same copy, and lists must not be shared between copies.
TEST_F(Assets_, TwoInstantiationsAreIndependentCopies) {
    auto t = loadOk("resources/level/kinds.json");
    ASSERT_TRUE(t);
    Ref<Node> a = instantiate(*t, scene);
    Ref<Node> b = instantiate(*t, scene);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(scene.nodeCount(), 2 * t->nodeCount());
    Probe& pa = probe(a.get());
    Probe& pb = probe(b.get());
    EXPECT_EQ(pa.target.get(), find(a, "right"));
    EXPECT_EQ(pb.target.get(), find(b, "right"));
    EXPECT_EQ(pb.items[0].obj.get(), find(b, "left"));

    // Changes a plain list and a record inside a list in the first copy; the second must still
    // show the values from the file.
    pa.ints.push_back(9);
    pa.items[0].selected = false;
    EXPECT_EQ(pb.ints, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(pb.items[0].selected);

    // With the first copy gone, a reference of the second that had been bound to it by mistake
    // would no longer hold a node.
    scene.destroyNow(*a);
    EXPECT_TRUE(pb.target);
    EXPECT_TRUE(pb.other);
}

// Fields are filled and references bound for the whole tree before the first onCreate runs. The
// root's probe can therefore read the name of "late", which starts after it, and finds three items
// made from empty objects.
TEST_F(Assets_, OnCreateRunsInsideInstantiateWithFieldsAlreadyFilled) {
    auto t = parseOk(R"({"version": 1, "root": {"name": "root", "components": [
            {"type": "Probe", "i": 42, "other": "@late#Probe", "items": [{}, {}, {}]}],
        "children": [
            {"name": "sleeping", "active": false, "components": [{"type": "Probe", "i": 1}]},
            {"name": "late", "id": "late", "components": [{"type": "Probe", "i": 2, "other": "@late#Probe"}]}]}})");
    ASSERT_TRUE(t);
    Ref<Node> root = instantiate(*t, scene);
    ASSERT_TRUE(root);
    // Returned means created: the active ones in tree order, the inactive one not yet.
    EXPECT_EQ(Journal::get().order, (std::vector<std::string>{"root", "late"}));
    Probe& p = probe(root.get());
    EXPECT_TRUE(p.created());
    EXPECT_TRUE(p.isLive());
    EXPECT_EQ(p.iAtCreate, 42);
    EXPECT_EQ(p.otherAtCreate, "late"); // a reference to a node created after this one
    EXPECT_EQ(p.itemsAtCreate, 3u);
    // An inactive node gets its components and their field values but no onCreate. Activating it
    // later runs onCreate at once, and iAtCreate shows that the value 1 was already there.
    Node* sleeping = find(root, "sleeping");
    EXPECT_FALSE(probe(sleeping).created());
    sleeping->setActive(true);
    EXPECT_EQ(probe(sleeping).iAtCreate, 1);
}

// The same delay applies when the root itself is inactive: the count stays 0 after instantiate
// returns, and setActive starts the component with i already at 3.
TEST_F(Assets_, InactiveTemplateRootCreatesNothingUntilActivated) {
    auto t = parseOk(R"({"version": 1, "root": {"name": "root", "active": false, "components": [{"type": "Probe", "i": 3}]}})");
    ASSERT_TRUE(t);
    Ref<Node> root = instantiate(*t, scene);
    EXPECT_EQ(Journal::get().creates, 0);
    root->setActive(true);
    EXPECT_EQ(probe(root.get()).iAtCreate, 3);
}

// The parent sits at x = 10 with scale 2. Without the flag the template's (1, 2) is a local
// position, so the world position is 10 + 2 * 1 = 12 and 0 + 2 * 2 = 4. With the flag (1, 2) is
// the world position, which needs a local one of (-4.5, 1); that detour through floats is why the
// check allows a small difference.
TEST_F(Assets_, ParentAndKeepWorldPosition) {
    auto t = parseOk(R"({"version": 1, "root": {"name": "x", "position": [1, 2]}})");
    ASSERT_TRUE(t);
    Node& parent = scene.createNode("parent");
    parent.transform().setLocalPosition(glm::vec3(10, 0, 0));
    parent.transform().setLocalScale(glm::vec3(2));
    Ref<Node> local = instantiate(*t, &parent);
    Ref<Node> world = instantiate(*t, &parent, true);
    EXPECT_EQ(local->parent(), &parent);
    EXPECT_EQ(world->parent(), &parent);
    EXPECT_EQ(local->transform().localPosition(), glm::vec3(1, 2, 0));
    EXPECT_EQ(local->transform().position(), glm::vec3(12, 4, 0));
    const glm::vec3 w = world->transform().position();
    EXPECT_NEAR(w.x, 1.0f, 1e-5f);
    EXPECT_NEAR(w.y, 2.0f, 1e-5f);
}

// The new node is active by its own flag, yet nothing starts, because an ancestor is inactive.
// Activating the parent starts the component exactly once.
TEST_F(Assets_, ParentInAnInactiveBranchDefersOnCreate) {
    auto t = parseOk(R"({"version": 1, "root": {"name": "x", "components": [{"type": "Probe"}]}})");
    Node& parent = scene.createInactiveNode("hidden");
    Ref<Node> n = instantiate(*t, &parent);
    ASSERT_TRUE(n);
    EXPECT_TRUE(n->activeSelf());
    EXPECT_EQ(Journal::get().creates, 0);
    parent.setActive(true);
    EXPECT_EQ(Journal::get().creates, 1);
}

// The "@screen" part of a handler is bound for each copy, so a click in the first copy must not
// reach the second. The button has a Probe too, and its own count must stay 0, since the handlers
// name the screen.
TEST_F(Assets_, BoundClickHandlerCallsTheMethodOfItsOwnCopy) {
    auto t = parseOk(R"({"version": 1, "root": {"name": "screen", "id": "screen", "components": [{"type": "Probe"}],
        "children": [{"name": "btn", "components": [{"type": "Probe",
            "click": ["@screen#Probe._OnClickBtnNext", "@screen#ProbeBase._OnClickBase", "@screen#Probe._OnClickBase"]}]}]}})");
    ASSERT_TRUE(t);
    Ref<Node> one = instantiate(*t, scene);
    Ref<Node> two = instantiate(*t, scene);
    Probe& screen1 = probe(one.get());
    Probe& screen2 = probe(two.get());
    Probe& btn1 = probe(find(one, "btn"));
    int listened = 0;
    // A listener added in code is called as well as the handlers from the template and does not
    // replace them.
    btn1.click.addListener([&] { ++listened; });
    btn1.click.invoke();
    EXPECT_EQ(screen1.clicks, 1);
    EXPECT_EQ(screen1.baseClicks, 2); // once through the base's name, once inherited by Probe
    EXPECT_EQ(screen2.clicks, 0);
    EXPECT_EQ(btn1.clicks, 0);
    EXPECT_EQ(listened, 1);
}

// A file with "nodes" has several roots and needs instantiateAll. Ids are shared across the roots,
// so the second root's target can be the first, and the button inside the second can call its
// screen.
TEST_F(Assets_, SceneFileBuildsEveryRootWithReferencesAcrossThem) {
    auto t = loadOk("scene.json");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->rootCount(), 2u);
    auto roots = instantiateAll(*t, scene);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "Main Camera");
    EXPECT_EQ(Camera::main(), roots[0]->getComponent<Camera>());
    Probe& screen = probe(roots[1].get());
    EXPECT_EQ(screen.target.get(), roots[0].get());
    Probe& btn = probe(find(roots[1], "btn_next"));
    EXPECT_EQ(screen.other.get(), &btn);
    btn.click.invoke();
    EXPECT_EQ(screen.clicks, 1);
}

// ---- Nesting and template fields ----------------------------------------------------

TEST_F(Assets_, NestedTemplatesAreFreshCopiesWithTheirOwnIds) {
    // The five nodes are the level and two copies of a nested template with two nodes each. The
    // first copy overrides name and position, the second keeps what its own file says.
    auto t = Resources::load("level/nested", registry());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->nodeCount(), 5u);
    Ref<Node> root = instantiate(*t, scene);
    ASSERT_EQ(root->childCount(), 2u);
    Node* p1 = root->child(0);
    Node* p2 = root->child(1);
    EXPECT_EQ(p1->name(), "piece1");
    EXPECT_EQ(p2->name(), "piece");
    EXPECT_EQ(p1->transform().localPosition(), glm::vec3(-1, 0, 0)); // overridden
    EXPECT_EQ(p2->transform().localPosition(), glm::vec3(5, 5, 0));  // the nested file's own
    EXPECT_FALSE(p2->activeSelf());
    Probe& level = probe(root.get());
    // The level reaches into the nested copies through references of its own, and each has to end
    // at the right copy although both come from the same file.
    EXPECT_EQ(level.other.get(), probeOf(p2));
    EXPECT_EQ(level.box.get(), p1->getComponent<BoxCollider2D>());
    EXPECT_EQ(level.nodes, (std::vector<Ref<Node>>{Ref<Node>(p1), Ref<Node>(p2)}));
    // Inside each copy, the nested file's own "@shadow" points at that copy's child.
    EXPECT_EQ(probe(p1).target.get(), p1->child(0));
    EXPECT_EQ(probe(p2).target.get(), p2->child(0));
    // The second copy is inactive, so its probe has not started and is absent from the order.
    EXPECT_EQ(Journal::get().order, (std::vector<std::string>{"level", "piece1"}));
}

// The first file includes the second, which includes the first again. The load must end with an
// error that shows the whole chain, instead of recursing without end.
TEST_F(Assets_, TemplateThatIncludesItselfIsRefused) {
    std::string error;
    EXPECT_FALSE(TemplateCache::load("templates/loop_a.json", error, registry()));
    EXPECT_NE(error.find("templates/loop_a.json includes itself (templates/loop_a.json -> templates/loop_b.json -> "
                         "templates/loop_a.json)"),
              std::string::npos)
        << error;
    // The error starts at the place in the outer file where the nesting begins, and the inner
    // reason follows it.
    EXPECT_EQ(error.rfind("templates/loop_a.json: /root/children/0/template: cannot load template: ", 0), 0u) << error;
    // Neither file of the loop may stay in the cache after the failure.
    EXPECT_EQ(TemplateCache::size(), 0u);
}

// Loading a level also loads the template that a TemplateRef field names, so a fault in it shows
// at load. Instantiating the level does not build it; that happens when the field's instantiate is
// called.
TEST_F(Assets_, TemplateFieldIsParsedAtLoadAndBuiltLater) {
    auto t = loadOk("resources/level/kinds.json");
    ASSERT_TRUE(t);
    EXPECT_EQ(TemplateCache::size(), 2u); // the level and the effect it names
    Ref<Node> root = instantiate(*t, scene);
    const std::size_t before = scene.nodeCount();
    const TemplateRef& fx = probe(root.get()).effect;
    Ref<Node> a = fx.instantiate(root.get());
    Ref<Node> b = fx.instantiate(root.get());
    ASSERT_TRUE(a && b);
    // Two copies of a template with a root and one child add four nodes.
    EXPECT_EQ(scene.nodeCount(), before + 4);
    EXPECT_EQ(a->parent(), root.get());
    EXPECT_EQ(probe(a.get()).target.get(), a->child(0));
    EXPECT_EQ(probe(b.get()).target.get(), b->child(0));
    // An empty TemplateRef gives back an empty reference instead of failing.
    EXPECT_FALSE(TemplateRef().instantiate());
}

// The first template is still held by a and b after the clear, so the new one cannot be given the
// same address, and the last comparison really shows that the file was parsed again.
TEST_F(Assets_, CacheHandsOutTheSameParsedTemplate) {
    auto a = Resources::load("level/kinds", registry());
    auto b = Resources::load("level/kinds", registry());
    EXPECT_EQ(a, b);
    TemplateCache::clear();
    EXPECT_NE(Resources::load("level/kinds", registry()), a);
}

// ---- Asset cache --------------------------------------------------------------------

TEST_F(Assets_, AssetsAreSharedWhileHeldAndReleasedAfter) {
    // The cache counts an asset as live only while something outside holds it. Resetting both
    // pointers must free the sprite, which the weak pointer shows without keeping it alive, and a
    // later request loads it anew.
    std::string error;
    auto s1 = AssetCache::get<Sprite>("sprites/piece.svg", error);
    auto s2 = AssetCache::get<Sprite>("sprites/piece.svg", error);
    ASSERT_TRUE(s1);
    EXPECT_EQ(s1, s2);
    EXPECT_EQ(s1->path, SNAPFIT_TEST_DATA "/templates/sprites/piece.svg");
    std::weak_ptr<const Sprite> weak = s1;
    s1.reset();
    s2.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(AssetCache::liveCount(), 0u);
    auto s3 = AssetCache::get<Sprite>("sprites/piece.svg", error);
    EXPECT_TRUE(s3);
    EXPECT_EQ(AssetCache::liveCount(), 1u);
}

// Follows the lifetime of a template through the cache, which must not keep it alive. The weak
// pointer watches the level template while the local pointers come and go.
TEST_F(Assets_, ATemplateAndTheAssetsItNamesGoWhenNothingHoldsThem) {
    std::weak_ptr<const Template> weak;
    Ref<Node> root;
    {
        auto t = loadOk("resources/level/kinds.json");
        ASSERT_TRUE(t);
        weak = t;
        EXPECT_EQ(Resources::load("level/kinds", registry()), t) << "shared while held";
        root = instantiate(*t, scene);
        ASSERT_TRUE(root);
    }
    // The copy holds its own assets and the effect template its field names, not its level's.
    EXPECT_TRUE(weak.expired());
    // The one left is the effect template, held by the effect field of the live probe; the level's
    // own template went with the block above.
    EXPECT_EQ(TemplateCache::size(), 1u);
    EXPECT_GT(AssetCache::liveCount(), 0u);
    // Destroying the root also destroys its components and with them the last holders of the
    // effect template and the assets, so both counts drop to 0 right away.
    scene.destroyNow(*root);
    EXPECT_EQ(TemplateCache::size(), 0u);
    EXPECT_EQ(AssetCache::liveCount(), 0u) << "a gone level's art is not kept alive by its template";

    // Read again when wanted: a new copy of the same template.
    auto again = loadOk("resources/level/kinds.json");
    ASSERT_TRUE(again);
    EXPECT_TRUE(instantiate(*again, scene));
    EXPECT_EQ(TemplateCache::size(), 2u);
}

// Reads only the opening svg tag, so a text may stop right after it, as the second case does, but
// a tag without its closing bracket is refused.
TEST_F(Assets_, SvgHeaderGivesSizeAndPivot) {
    struct Case {
        std::string svg;
        bool ok;
        // Left empty for refused headers, where the loop skips the comparison.
        glm::vec2 size, pivot;
    };
    // A hundred svg units make one scene unit, so a viewBox of 250 by 50 gives 2.5 by 0.5, and its
    // origin of -10 does not count. Without a viewBox, width and height are used, plain or in px:
    // 150px gives 1.5. Millimetres are not accepted alone, but do no harm next to a viewBox, which
    // takes precedence. The pivot is the centre unless data-pivot sets it. Zero, missing or
    // non-finite numbers are refused.
    const std::vector<Case> cases = {
        {R"(<svg viewBox="0 0 100 100"></svg>)", true, {1, 1}, {0.5f, 0.5f}},
        {R"(<?xml version="1.0"?><!-- c --><!DOCTYPE svg><svg xmlns="x" viewBox="-10,-10, 250,50">)", true, {2.5f, 0.5f}, {0.5f, 0.5f}},
        {R"(<svg width="150px" height='75' data-pivot="0.25 1">)", true, {1.5f, 0.75f}, {0.25f, 1.0f}},
        {R"(<svg viewBox="0 0 80 40" width="8mm" height="4mm">)", true, {0.8f, 0.4f}, {0.5f, 0.5f}},
        {R"(<svg width="10mm" height="10mm">)", false, {}, {}},
        {R"(<svg viewBox="0 0 0 100">)", false, {}, {}},
        {R"(<svg viewBox="0 0 100">)", false, {}, {}},
        {R"(<svg viewBox="0 0 nan 100">)", false, {}, {}},
        {R"(<svg>)", false, {}, {}},
        {R"(<svg viewBox="0 0 10 10)", false, {}, {}},
        {R"(<svgx viewBox="0 0 10 10">)", false, {}, {}},
        {R"(<html><svg viewBox="0 0 10 10">)", false, {}, {}},
        {R"(<svg viewBox="0 0 10 10" data-pivot="half">)", false, {}, {}},
        {"", false, {}, {}},
        {"<!-- never closed", false, {}, {}},
    };
    for (const auto& c : cases) {
        // A new Sprite for each case, so size and pivot cannot carry over from the one before.
        Sprite s;
        std::string error;
        EXPECT_EQ(readSvgHeader(c.svg, s, error), c.ok) << c.svg << " " << error;
        // A refusal has to come with a reason, because that text ends up in messages about the
        // template.
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_FLOAT_EQ(s.size.x, c.size.x) << c.svg;
        EXPECT_FLOAT_EQ(s.size.y, c.size.y) << c.svg;
        EXPECT_EQ(s.pivot, c.pivot) << c.svg;
    }
}

// Names are judged part by part between slashes. A part that is empty, "." or ".." is refused, and
// so are a leading slash, a backslash and a colon.
TEST_F(Assets_, AssetNamesStayInsideTheFolder) {
    for (const char* bad : {"", "/abs.svg", "../x.svg", "a/../../x.svg", "a//b.svg", "./a.svg", "a\\b.svg", "c:x.svg", "a/"})
        EXPECT_FALSE(Assets::isSafeName(bad)) << bad;
    // Dots are harmful only when they make up a whole part: "..a" and "a..b.svg" are ordinary
    // names.
    for (const char* good : {"a.svg", "sprites/lv2/piece.svg", "..a/b", "a..b.svg"}) EXPECT_TRUE(Assets::isSafeName(good)) << good;
}

// A font is named without folder or extension and is looked up in the system's Noto folder, not in
// the asset root, so this test needs the Noto Sans fonts installed at that path. An unknown name
// gives null and an error that repeats the name.
TEST_F(Assets_, FontNamesMapToDebianNoto) {
    std::string error;
    auto regular = AssetCache::get<Font>("NotoSans-Regular", error);
    ASSERT_TRUE(regular) << error;
    EXPECT_EQ(regular->path, "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf");
    EXPECT_EQ(regular->name, "NotoSans-Regular");
    EXPECT_FALSE(AssetCache::get<Font>("NotoSans-Nope", error));
    EXPECT_NE(error.find("NotoSans-Nope"), std::string::npos);
}

// ---- Registry -----------------------------------------------------------------------

TEST_F(Assets_, RegistrationMistakesAreCaughtAtStart) {
    // A local registry, because the mistakes below would otherwise land in the one shared by all
    // tests.
    ComponentRegistry reg;
    auto& cam = reg.type<Camera>("Camera");
    EXPECT_EQ(&reg.type<Camera>("Camera"), &cam); // asking again is no mistake
    // Name and type belong together one to one: a second type under a used name is refused, and so
    // is a second name for a type already registered.
    EXPECT_THROW(reg.type<BoxCollider2D>("Camera"), std::logic_error);
    EXPECT_THROW(reg.type<Camera>("Camera2"), std::logic_error);
    cam.field("orthographicSize", &Camera::orthographicSize);
    EXPECT_NO_THROW(cam.field("orthographicSize", &Camera::orthographicSize)); // the same member again
    // Registering the same member again is accepted but must not add a second entry.
    EXPECT_EQ(cam.fields.size(), 1u);
    auto& box = reg.type<BoxCollider2D>("BoxCollider2D").field("size", &BoxCollider2D::size);
    EXPECT_THROW(box.field("size", &BoxCollider2D::offset), std::logic_error); // a name for two members
    // "type" is the key that names the component in a template, so a field of that name could not
    // be told apart from it.
    EXPECT_THROW(cam.field("type", &Camera::orthographicSize), std::logic_error);
    // Probe itself stays registered after this throws. Once its base is known, asking for the type
    // again and naming the base succeeds.
    EXPECT_THROW(reg.type<Probe>("Probe").base<probe::ProbeBase>(), std::logic_error); // base not registered
    reg.type<probe::ProbeBase>("ProbeBase").method("_OnClickBase", &probe::ProbeBase::_OnClickBase);
    auto& p = reg.type<Probe>("Probe").base<probe::ProbeBase>();
    // A method inherited from the base may be registered again if it is the same one; another
    // method under that name is refused, since a handler's text would then have two meanings.
    EXPECT_NO_THROW(p.method("_OnClickBase", &probe::ProbeBase::_OnClickBase));
    EXPECT_THROW(p.method("_OnClickBase", &Probe::_OnClickBtnNext), std::logic_error);
    // The reference was taken before other types were added, so this also shows that an entry
    // keeps its address as the registry grows.
    EXPECT_EQ(reg.find("Camera"), &cam);
    EXPECT_EQ(reg.find(typeid(Camera)), &cam);
    EXPECT_EQ(reg.find("Nope"), nullptr);

    ComponentRegistry engine;
    registerEngineComponents(engine);
    const std::size_t types = engine.typeCount();
    EXPECT_NO_THROW(registerEngineComponents(engine)); // a second call adds nothing, and throws nothing
    EXPECT_EQ(engine.typeCount(), types);
}

// A type is named by its registration; an override of typeName() must agree, and one a derived
// type inherits from its base says the wrong name and is refused.
struct NamedBase : Component {
    std::string_view typeName() const override { return "NamedBase"; }
};
// Inherits an override that says "NamedBase", which does not match its own registration.
struct InheritsTheName : NamedBase {};
// Has no override, so its name can come only from the registration.
struct Unnamed : Component {};

TEST_F(Assets_, TypeNamesComeFromTheRegistrationAndOverridesMustAgree) {
    ComponentRegistry reg;
    EXPECT_THROW(reg.type<NamedBase>("Other"), std::logic_error);
    // The refused registration must not leave an entry under the wrong name.
    EXPECT_EQ(reg.find("Other"), nullptr);
    reg.type<NamedBase>("NamedBase");
    EXPECT_THROW(reg.type<InheritsTheName>("InheritsTheName"), std::logic_error);
    reg.add<Unnamed>("Unnamed");
    // Hides the fixture's scene; only this test's two components are added to it.
    Scene scene;
    Node& n = scene.createNode("n");
    EXPECT_EQ(n.addComponent<Unnamed>().typeName(), "Unnamed");
    EXPECT_EQ(n.addComponent<NamedBase>().typeName(), "NamedBase");
}

// Field lookup goes from the derived type up to its base, not down: Probe finds "items", while
// ProbeBase does not find "i". Kinship has the same direction, and unrelated types have none.
TEST_F(Assets_, InheritedFieldsAndKinship) {
    const TypeInfo* p = registry().find("Probe");
    const TypeInfo* base = registry().find("ProbeBase");
    const TypeInfo* box = registry().find("BoxCollider2D");
    ASSERT_TRUE(p && base && box);
    EXPECT_TRUE(p->findField("items"));
    EXPECT_FALSE(base->findField("i"));
    EXPECT_TRUE(p->isA(*base));
    EXPECT_FALSE(base->isA(*p));
    EXPECT_FALSE(box->isA(*p));
    // Asks by C++ type and a check function, so no TypeInfo for Component is needed.
    EXPECT_TRUE(box->isA(typeid(Component), &detail::catchesAs<Component>));
}

} // namespace

// Prefetching builds a copy without starting it, collects what it would draw, passes that list to
// the installed callback and removes the copy. The result is then compared with the draw list of a
// real instance.
TEST_F(Assets_, PrefetchAsksForWhatAStartingCopyDrawsAndStartsNothing) {
    auto t = parseOk(R"({"version": 1, "root": {"name": "lv", "position": [1, 0.5], "scale": [2, 1.5],
        "components": [{"type": "Probe"}],
        "children": [
            {"name": "shown", "position": [0.5, 0], "rotation": 30,
             "components": [{"type": "SpriteRenderer", "sprite": "sprites/piece.svg"}, {"type": "Probe"}]},
            {"name": "hidden", "active": false,
             "components": [{"type": "SpriteRenderer", "sprite": "sprites/target.svg"}]},
            {"name": "off", "components": [{"type": "SpriteRenderer", "enabled": false, "sprite": "sprites/target.svg"}]}]}})");
    ASSERT_TRUE(t);
    Node& level = scene.createNode("level parent");
    level.transform().setLocalPosition(glm::vec3(3, 0, 0));
    // Counted after the parent node is made, so the later check sees only what prefetching leaves
    // behind.
    const std::size_t roots = scene.roots().size();

    EXPECT_EQ(prefetchArt(*t, scene), 0u) << "nobody listens: nothing is built";
    std::vector<DrawList> asked;
    ArtPrefetch::install([&](const DrawList& l) { asked.push_back(l); });
    EXPECT_EQ(prefetchArt(*t, scene), 1u);
    // The callback holds a reference to the local vector, so it has to be removed before the test
    // returns.
    ArtPrefetch::install({});
    EXPECT_EQ(Journal::get().creates, 0) << "no component of the copy started";
    EXPECT_EQ(scene.roots().size(), roots) << "the copy is gone";
    ASSERT_EQ(asked.size(), 1u);
    // Of three sprite renderers only "shown" counts: one sits on an inactive node and one is
    // disabled.
    ASSERT_EQ(asked[0].items.size(), 1u) << "only what shows at the start";
    const DrawItem& wanted = asked[0].items[0];
    ASSERT_TRUE(wanted.sprite);
    EXPECT_EQ(wanted.sprite->name, "sprites/piece.svg");

    // The same place and size as the level itself draws it, under its parent, once started.
    Ref<Node> live = instantiate(*t, &level, true);
    // The parent is moved to x = 3, but the copy keeps its world position, so both lists must
    // agree. The shown sprite lands at x = 1 + 2 * 0.5 = 2 and y = 0.5.
    ASSERT_TRUE(live);
    DrawList drawn;
    buildDrawList(scene, drawn);
    ASSERT_EQ(drawn.items.size(), 1u);
    // All nine matrix entries are compared, because a child turned by 30 degrees under an uneven
    // scale is sheared, which position, angle and size alone would not show.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) EXPECT_NEAR(wanted.transform[c][r], drawn.items[0].transform[c][r], 1e-5f) << c << r;
    EXPECT_EQ(wanted.sprite, drawn.items[0].sprite);
}
