/*
 * Drives the interface as a player would and checks what comes out. Tests build canvases and
 * widgets in a scene, hand in pointer and keyboard input one frame at a time, and then look at
 * widget positions, hit results, listener calls, field text or the draw list. Screen, Input, Time
 * and TextMeasure are global, so the fixture sets them to known values for each test. Tests that
 * click or raycast run one frame after building their widgets, so that layout has been done before
 * a position matters. The last test compares component lookup by tag with a plain type probe on a
 * scene of its own.
 */
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextMeasure.hpp"
#include "engine/ui/UiSystem.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

using namespace eng;

namespace {

// One frame at 60 per second; the caret test converts the blink period to frames with it.
constexpr float kDt = 1.0f / 60.0f;

// A new scene for each test, on a 1080 x 1920 screen whose centre is (540, 960) with y growing
// upwards. The coordinates in the tests follow from that: a widget at (-200, 0) from the centre of
// an unscaled canvas is clicked at (340, 960).
struct UiFixture : ::testing::Test {
    Scene scene;

    void SetUp() override {
        Screen::setSize(1080, 1920);
        Input::reset();
        Time::resetAll();
        // Replaces whatever measurer an earlier test may have installed, as caret positions depend
        // on text widths.
        TextMeasure::install({});
    }
    void TearDown() override {
        Input::reset();
        Screen::setSize(1080, 1920);
    }

    Canvas& canvas(const char* name, int sortingOrder = 0) {
        Node& n = scene.createNode(name);
        auto& c = n.addComponent<Canvas>();
        c.sortingOrder = sortingOrder;
        return c;
    }
    // A widget with a RectTransform placed by point anchors.
    RectTransform& widget(const char* name, Node& parent, glm::vec2 pos, glm::vec2 size = {100, 100},
                          glm::vec2 anchor = {0.5f, 0.5f}) {
        Node& n = scene.createNode(name, &parent);
        auto& rt = n.addComponent<RectTransform>();
        // With both anchors on one point, sizeDelta is the full size and the position is the
        // pivot's offset from that point. Tests that need a stretched widget move an anchor
        // afterwards and call applyLayout().
        rt.anchorMin = rt.anchorMax = anchor;
        rt.sizeDelta = size;
        rt.setAnchoredPosition(pos);
        return rt;
    }
    Image& image(const char* name, Node& parent, glm::vec2 pos, glm::vec2 size = {100, 100}) {
        return widget(name, parent, pos, size).node().addComponent<Image>();
    }
    Button& button(const char* name, Node& parent, glm::vec2 pos, glm::vec2 size = {100, 100}) {
        // The button sits on the node of its image, which is what the pointer hits and what shows
        // the pressed look.
        Image& img = image(name, parent, pos, size);
        return img.node().addComponent<Button>();
    }

    UiSystem& ui() { return scene.system<UiSystem>(); }
    void frame(PointerFrame f = {}, std::string typed = {}, int backspaces = 0) {
        // The input has to be in place before the step, since that is when the interface reads it.
        Input::setFrame(f, std::move(typed), backspaces);
        scene.step(kDt);
    }
    // The three flags are pressed in this frame, held, and released in this frame.
    void press(glm::vec2 at) { frame({true, true, false, at}); }
    void release(glm::vec2 at) { frame({false, false, true, at}); }
    // Takes two frames, so listeners have already run when it returns.
    void click(glm::vec2 at) {
        press(at);
        release(at);
    }
    DrawList draw() {
        DrawList list;
        // Asks for the draw items without stepping the scene, so changes made since the last frame
        // show up and time-driven state stays put.
        ui().contribute(scene, list);
        return list;
    }
    // Finds the item a component produced, or null if it drew nothing. The pointer leads into the
    // list, which has to outlive it.
    static const DrawItem* itemFrom(const DrawList& list, const void* source) {
        for (const auto& i : list.items)
            if (i.source == source) return &i;
        return nullptr;
    }
};

glm::vec2 applied(const glm::mat3& m, glm::vec2 p) {
    // The third component of 1 makes the translation part of the matrix count.
    return glm::vec2(m * glm::vec3(p, 1.0f));
}

// ---------------------------------------------------------------- canvas scaling

using CanvasScaling = UiFixture;

TEST_F(CanvasScaling, BlendsWidthAndHeightOnALogScale) {
    auto& scaler = scene.createNode("scaler").addComponent<CanvasScaler>();
    // A height of 2340 against 1920 is a ratio of 1.21875 and the width ratio is 1. Halfway
    // between them on a log scale is the geometric mean, the square root of 1.21875, not the
    // average. When both ratios are 0.5 the match value makes no difference.
    scaler.referenceResolution = {1080, 1920};
    struct Case {
        glm::vec2 screen;
        float match;
        float factor;
    } cases[] = {
        {{1080, 2340}, 0.0f, 1.0f}, {{1080, 2340}, 1.0f, 1.21875f}, {{1080, 2340}, 0.5f, std::sqrt(1.21875f)},
        {{2160, 1920}, 0.0f, 2.0f}, {{2160, 1920}, 1.0f, 1.0f},     {{2160, 1920}, 0.5f, std::sqrt(2.0f)},
        {{540, 960}, 0.3f, 0.5f},   {{1080, 2340}, 7.0f, 1.21875f}, // out of range: clamped to 1
    };
    for (const auto& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.scaleFactorFor(c.screen), c.factor, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " @ " << c.match;
    }
    // A zero reference side cannot be divided by; the factor falls back to 1.
    scaler.referenceResolution = {0, 1920};
    EXPECT_EQ(scaler.scaleFactorFor({1080, 2340}), 1.0f);
}

TEST_F(CanvasScaling, WidgetWorldPositionsAreScreenPixels) {
    Screen::setSize(1080, 2340);
    Canvas& c = canvas("ui");
    auto& scaler = c.node().addComponent<CanvasScaler>();
    scaler.referenceResolution = {1080, 1920};
    // Match 1 follows the height alone, so one canvas unit is 2340 / 1920 = 1.21875 pixels.
    scaler.matchWidthOrHeight = 1.0f;
    auto& corner = widget("corner", c.node(), {-50, -50}, {100, 100}, {1, 1});
    frame();

    EXPECT_NEAR(c.scaleFactor(), 1.21875f, 1e-5f);
    // The canvas rect is in canvas units: the height is the reference 1920 and the width shrinks
    // to about 886, which still covers 1080 pixels.
    EXPECT_NEAR(c.rect().size.x, 1080.0f / 1.21875f, 1e-2f);
    EXPECT_NEAR(c.rect().size.y, 1920.0f, 1e-2f);
    const glm::vec3 centre = c.transform().position();
    EXPECT_FLOAT_EQ(centre.x, 540.0f);
    EXPECT_FLOAT_EQ(centre.y, 1170.0f);
    const glm::vec3 p = corner.transform().position();
    // 50 units in from the right edge are 60.9375 pixels, which puts the centre at x = 1019.0625.
    EXPECT_NEAR(p.x, 1080.0f - 50.0f * 1.21875f, 1e-2f);
    EXPECT_NEAR(p.y, 2340.0f - 50.0f * 1.21875f, 1e-2f);
    // Corner 0 is the lower left one and corner 2 the upper right.
    const auto corners = corner.worldCorners();
    EXPECT_NEAR(corners[2].x, 1080.0f, 1e-2f); // upper right touches the screen corner
    EXPECT_NEAR(corners[2].y, 2340.0f, 1e-2f);
    EXPECT_NEAR(corners[0].x, 1080.0f - 100.0f * 1.21875f, 1e-2f);
    // A scripted click on the widget by name lands on its rect's centre.
    const auto at = UiSystem::screenCenterOf(corner.node());
    ASSERT_TRUE(at.has_value());
    EXPECT_NEAR(at->x, 1080.0f - 50.0f * 1.21875f, 1e-2f);
    // A node that is not a widget has no rect, so there is no point to click.
    EXPECT_FALSE(UiSystem::screenCenterOf(scene.createNode("world thing")).has_value());
}

// ---------------------------------------------------------------- layout

using Layout = UiFixture;

TEST_F(Layout, ResizeReappliesAnchorsButKeepsWhereCodeMovedTheWidget) {
    Canvas& c = canvas("ui");
    auto& corner = widget("corner", c.node(), {-100, -100}, {100, 100}, {1, 1});
    auto& centred = widget("centred", c.node(), {0, 0});
    // Anchored to both side edges, so sizeDelta.x is added to the parent's width: 1080 - 40 = 1040
    // now and 1440 - 40 = 1400 after the resize. The pivot at the top keeps the bar against the
    // upper edge.
    auto& bar = widget("bar", c.node(), {0, 0}, {-40, 80}, {0, 1});
    bar.anchorMax = {1, 1};
    bar.pivot = {0.5f, 1.0f};
    bar.applyLayout();
    frame();
    EXPECT_EQ(glm::vec2(corner.transform().position()), glm::vec2(980, 1820));
    EXPECT_FLOAT_EQ(bar.rect().size.x, 1040.0f);

    // A tween moves world positions; frames go by and the layout must leave it there.
    corner.transform().setPosition(glm::vec2(500, 1500));
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(glm::vec2(corner.transform().position()), glm::vec2(500, 1500));
    EXPECT_EQ(corner.anchoredPosition, glm::vec2(-580, -420));

    Screen::setSize(1440, 2340);
    frame();
    // The anchor followed the corner; the offset the tween gave it is kept.
    EXPECT_EQ(glm::vec2(corner.transform().position()), glm::vec2(1440 - 580, 2340 - 420));
    EXPECT_EQ(glm::vec2(centred.transform().position()), glm::vec2(720, 1170));
    EXPECT_FLOAT_EQ(bar.rect().size.x, 1400.0f);
    EXPECT_FLOAT_EQ(bar.worldCorners()[1].y, 2340.0f);

    // Writing the field moves the widget at the next sync; the Transform is not fought otherwise.
    corner.anchoredPosition = {-10, -10};
    // 10 units in from the corner of a 1440 x 2340 screen.
    frame();
    EXPECT_EQ(glm::vec2(corner.transform().position()), glm::vec2(1430, 2330));
}

TEST_F(Layout, NestedRectsAnchorToTheirParent) {
    Canvas& c = canvas("ui");
    auto& panel = widget("panel", c.node(), {100, 0}, {400, 200});
    auto& child = widget("child", panel.node(), {0, 0}, {0, 0}, {0, 0});
    // The anchors span the left half of the panel, and with a zero sizeDelta the rect is exactly
    // that span, 200 x 200.
    child.anchorMax = {0.5f, 1.0f};
    child.pivot = {0, 0};
    child.applyLayout();
    frame();
    const auto corners = child.worldCorners();
    // Panel spans x 440..840, y 860..1060; the child covers its left half.
    EXPECT_EQ(glm::vec2(corners[0]), glm::vec2(440, 860));
    EXPECT_EQ(glm::vec2(corners[2]), glm::vec2(640, 1060));
    // The centre of the rect, although the pivot is at its lower left corner.
    EXPECT_EQ(glm::vec2(child.worldCenter()), glm::vec2(540, 960));
}

// ---------------------------------------------------------------- buttons

using Buttons = UiFixture;

TEST_F(Buttons, ClickIsPressAndReleaseOnTheSameButton) {
    Canvas& c = canvas("ui");
    Button& a = button("a", c.node(), {-200, 0});
    Button& b = button("b", c.node(), {200, 0});
    int clicksA = 0, clicksB = 0;
    a.onClick.addListener([&] { ++clicksA; });
    b.onClick.addListener([&] { ++clicksB; });
    // Button a covers x 290 to 390 and b covers 690 to 790, both between y 910 and 1010; the third
    // point is on neither.
    const glm::vec2 onA(340, 960), onB(740, 960), nowhere(540, 300);
    frame();

    // The last two numbers are the clicks expected on a and on b. The edge case uses the upper
    // left corner of a exactly, so the border belongs to the rect.
    struct Case {
        const char* what;
        glm::vec2 down, up;
        int a, b;
    } cases[] = {
        {"same button", onA, onA, 1, 0},
        {"released on another button", onA, onB, 0, 0},
        {"released off any button", onA, nowhere, 0, 0},
        {"pressed elsewhere, released on it", nowhere, onB, 0, 0},
        {"edge of the rect", {290, 1010}, {290, 1010}, 1, 0},
    };
    for (const auto& k : cases) {
        // The buttons are shared by the cases, so the counts start over.
        clicksA = clicksB = 0;
        press(k.down);
        // Halfway from a to b is (540, 960), in the gap between them, so the pointer really leaves
        // the button before it is released.
        frame({false, true, false, (k.down + k.up) * 0.5f}); // held while moving
        release(k.up);
        EXPECT_EQ(clicksA, k.a) << k.what;
        EXPECT_EQ(clicksB, k.b) << k.what;
    }

    // Press and release within one frame is a click as well.
    clicksA = 0;
    frame({true, false, true, onA});
    EXPECT_EQ(clicksA, 1);
}

TEST_F(Buttons, RemovedListenersAndLostButtonsAreNotCalled) {
    Canvas& c = canvas("ui");
    Button& b = button("b", c.node(), {0, 0});
    const glm::vec2 on(540, 960);
    int kept = 0, removed = 0, bound = 0;
    b.onClick.addListener([&] { ++kept; });
    // The id is the handle for removing this one listener later; the other two must keep working.
    const int id = b.onClick.addListener([&] { ++removed; });
    auto& owner = scene.createNode("owner").addComponent<Image>(); // any live component will do
    b.onClick.addBound(Ref<Component>(&owner), "count", [&](Component&) { ++bound; });
    frame();
    click(on);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(bound, 1);

    b.onClick.removeListener(id);
    click(on);
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(removed, 1);

    // Made non-interactable, or deactivated, between press and release: no click.
    press(on);
    // Each of these cases puts the button back into working order afterwards. The count at the end
    // therefore shows that the press was cancelled, not that the button was still switched off.
    b.interactable = false;
    release(on);
    b.interactable = true;
    press(on);
    b.node().setActive(false);
    release(on);
    b.node().setActive(true);
    press(on); // gone and back before the release still cancels the press
    b.node().setActive(false);
    b.node().setActive(true);
    release(on);
    EXPECT_EQ(kept, 2);
    // Not interactable at the press either.
    b.interactable = false;
    // Here the press itself finds the button switched off, so there is nothing for the release to
    // complete.
    click(on);
    EXPECT_EQ(kept, 2);
}

TEST_F(Buttons, HandlerMayRemoveItsOwnButton) {
    Canvas& c = canvas("ui");
    Button& b = button("close", c.node(), {0, 0});
    int after = 0;
    // Bound in a template, as a popup's close button is: it removes the button's node at once.
    b.onClick.addBound(Ref<Component>(&b), "close",
                       [](Component& self) { self.scene().destroyNow(self.node()); });
    b.onClick.addListener([&] { ++after; }); // still runs: the click was already under way
    frame();
    click({540, 960});
    EXPECT_EQ(after, 1);
    // The reference b is dead by now, so the node is looked up by name and b is not touched again.
    EXPECT_EQ(scene.findNode("close"), nullptr);
    click({540, 960});
    EXPECT_EQ(after, 1);
}

TEST_F(Buttons, ChildImageHitsBubbleToTheButtonAndPressedLookIsDrawnOnly) {
    Canvas& c = canvas("ui");
    Button& b = button("b", c.node(), {0, 0}, {200, 200});
    // The icon has no button of its own, and its centre is at (590, 1010), inside the parent's
    // rect. The hit on it has to be passed up to the nearest button.
    Image& icon = image("icon", b.node(), {50, 50}, {40, 40});
    int clicks = 0;
    b.onClick.addListener([&] { ++clicks; });
    frame();
    click({590, 1010}); // on the icon
    EXPECT_EQ(clicks, 1);

    Image& face = *b.targetGraphic();
    face.color = {1, 0.5f, 1, 1};
    press({540, 960});
    // The pointer is still down here: the pressed look can be seen just between press() and the
    // next frame.
    EXPECT_TRUE(b.showsPressed());
    DrawList list = draw();
    const DrawItem* item = itemFrom(list, &face);
    ASSERT_NE(item, nullptr);
    EXPECT_NEAR(item->color.g, 0.5f * b.pressedTint.g, 1e-6f);
    // The right edge of the unit quad lands half the button's width, 100 pixels, from the centre,
    // shrunk or grown by pressedScale.
    EXPECT_NEAR(applied(item->transform, {0.5f, 0.5f}).x, 540.0f + 100.0f * b.pressedScale, 1e-3f);
    // The look is the draw pass's: the image's colour and the node's scale are untouched.
    EXPECT_EQ(face.color, (Color{1, 0.5f, 1, 1}));
    EXPECT_EQ(b.transform().localScale(), glm::vec3(1.0f));

    frame({false, true, false, {100, 100}}); // dragged off: looks released, release clicks nothing
    EXPECT_FALSE(b.showsPressed());
    list = draw();
    EXPECT_NEAR(itemFrom(list, &face)->color.g, 0.5f, 1e-6f);
    release({100, 100});
    EXPECT_EQ(clicks, 1);
    (void)icon;
}

// ---------------------------------------------------------------- hit-testing

using HitTest = UiFixture;

TEST_F(HitTest, DisabledImageIsNeitherHitNorDrawnWhileItsNodeStaysActive) {
    // Both images cover the same spot. The one created later is the later sibling and lies on top.
    Canvas& c = canvas("ui");
    Image& off = image("iconOff", c.node(), {0, 0});
    Image& on = image("iconOn", c.node(), {0, 0});
    frame();
    const glm::vec2 at(540, 960);
    EXPECT_EQ(ui().raycast(at), &on);

    // No frame follows: raycast() and draw() look at the component's current state, not at
    // something stored in the last step.
    on.setEnabled(false);
    EXPECT_TRUE(on.node().activeSelf());
    EXPECT_EQ(ui().raycast(at), &off);
    DrawList list = draw();
    EXPECT_EQ(itemFrom(list, &on), nullptr);
    EXPECT_NE(itemFrom(list, &off), nullptr);

    off.setEnabled(false);
    // pointerOverUi() speaks about the pointer of the current frame, so unlike raycast() it needs
    // a frame with the pointer at this place.
    frame({false, false, false, at});
    EXPECT_EQ(ui().raycast(at), nullptr);
    EXPECT_FALSE(ui().pointerOverUi());
    // A canvas without visible widgets adds nothing of its own to the list.
    EXPECT_TRUE(draw().items.empty());

    // A button whose only graphic is disabled cannot be clicked.
    Button& b = on.node().addComponent<Button>();
    int clicks = 0;
    b.onClick.addListener([&] { ++clicks; });
    click(at);
    EXPECT_EQ(clicks, 0);
    // The same button works as soon as its graphic is back, so it was the missing hit that blocked
    // the click.
    on.setEnabled(true);
    click(at);
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, TopmostWidgetWins) {
    Canvas& top = canvas("popup", 10); // first in the hierarchy, highest order
    Canvas& play = canvas("play", 0);
    Canvas& later = canvas("later", 0); // same order as play, later in the hierarchy
    // Concentric squares of 600, 300, 200 and 100 pixels: moving right from the centre leaves them
    // one by one, at 50, 100, 150 and 300.
    Image& back = image("back", play.node(), {0, 0}, {600, 600});
    Image& front = image("front", play.node(), {0, 0}, {300, 300});
    Image& sibling = image("sibling", later.node(), {0, 0}, {200, 200});
    Image& dialog = image("dialog", top.node(), {0, 0}, {100, 100});
    frame();

    // The steps build on one another, since no change is undone unless a later step does it. Their
    // order matters.
    struct Step {
        const char* what;
        std::function<void()> change;
        glm::vec2 at;
        Image* expected;
    } steps[] = {
        {"highest canvas order", [] {}, {540, 960}, &dialog},
        {"outside the dialog: later canvas", [] {}, {540 + 80, 960}, &sibling},
        {"outside both: later sibling", [] {}, {540 + 120, 960}, &front},
        {"only the back", [] {}, {540 + 250, 960}, &back},
        {"nothing", [] {}, {540 + 350, 960}, nullptr},
        {"popup canvas closed", [&] { top.node().setActive(false); }, {540, 960}, &sibling},
        {"canvas component off", [&] { later.setEnabled(false); }, {540, 960}, &front},
        {"not a raycast target", [&] { front.raycastTarget = false; }, {540, 960}, &back},
        {"reordered siblings",
         [&] {
             // front takes hits again, so it is purely the new sibling order that makes back win.
             front.raycastTarget = true;
             back.node().setAsLastSibling();
         },
         {540, 960},
         &back},
        {"order raised above",
         [&] {
             // later is back as well, but its order of 0 is now below 20, so the whole play canvas
             // comes before it.
             later.setEnabled(true);
             play.sortingOrder = 20;
         },
         {540, 960},
         &back},
        {"marked for removal", [&] { scene.destroy(back.node()); }, {540, 960}, &front},
    };
    for (auto& s : steps) {
        // No frame is run in between, so a widget marked for removal is still in memory when the
        // last step expects it to be passed over.
        s.change();
        EXPECT_EQ(ui().raycast(s.at), s.expected) << s.what;
    }
}

TEST_F(HitTest, FollowsRotationAndScaleOfTheWidget) {
    Canvas& c = canvas("ui");
    Image& img = image("spun", c.node(), {0, 0}, {200, 100});
    frame();
    // The rect reaches 100 across and 50 up from its centre, so (95, 45) is inside. Turned by 90
    // degrees it reaches 50 across and 100 up: 95 is now too far out, while (45, 95) has come
    // inside.
    const glm::vec2 corner(540 + 95, 960 + 45); // inside the unrotated rect, near its corner
    EXPECT_EQ(ui().raycast(corner), &img);
    img.transform().setLocalEulerAngles({0, 0, 90}); // now 100 wide, 200 tall
    EXPECT_EQ(ui().raycast(corner), nullptr);
    EXPECT_EQ(ui().raycast({540 + 45, 960 + 95}), &img);
    // A zero scale leaves no area, so even the centre is no hit.
    img.transform().setLocalScale(glm::vec3(0.0f)); // a pop-in before it starts
    EXPECT_EQ(ui().raycast({540, 960}), nullptr);
}

// ---------------------------------------------------------------- input field

using InputFields = UiFixture;

TEST_F(InputFields, IntegerContentKeepsOnlyASignAndDigits) {
    // A sign is kept at the very start and dropped elsewhere: 1-2 becomes 12 and --3 becomes -3. A
    // limit of 0 means no limit; otherwise the sign uses up one place, so -9999 with limit 3 gives
    // -99.
    struct Case {
        const char* typed;
        int limit;
        const char* text;
    } cases[] = {
        {"-12", 0, "-12"},   {"+7", 0, "+7"},     {"1-2", 0, "12"},    {"--3", 0, "-3"},
        {"4a5 6", 0, "456"}, {"12\n", 0, "12"},   {"\xD9\xA1", 0, ""}, // a digit of another script
        {"12345", 3, "123"}, {"-9999", 3, "-99"}, {"7.5", 0, "75"},
    };
    for (const auto& k : cases) {
        // A new field for each case, as type() adds to the text already there.
        InputField& f = scene.createNode("f").addComponent<InputField>();
        f.contentType = ContentType::IntegerNumber;
        f.characterLimit = k.limit;
        f.type(k.typed);
        EXPECT_EQ(f.text, k.text) << k.typed;
    }
    InputField& plain = scene.createNode("plain").addComponent<InputField>();
    plain.characterLimit = 4;
    plain.type("h\xC3\xA9llo\t!"); // limit counts characters, not bytes
    // Four characters in five bytes, because é takes two.
    EXPECT_EQ(plain.text, "h\xC3\xA9ll");
    // erase() counts characters too: first the two l, then both bytes of é together. Asking for
    // more than is left simply empties the text.
    plain.erase(2);
    EXPECT_EQ(plain.text, "h\xC3\xA9");
    plain.erase(1);
    EXPECT_EQ(plain.text, "h");
    plain.erase(5);
    EXPECT_EQ(plain.text, "");
    // The lead byte 0xC3 has no continuation byte after it. It is dropped alone, and the bracket
    // that follows is kept.
    plain.type("a\xFF\xC3(b"); // broken bytes are dropped
    EXPECT_EQ(plain.text, "a(b");
}

TEST_F(InputFields, ParsesTheWholeTextAsA32BitInteger) {
    // White space around the number is allowed, inside it is not, and anything left over refuses
    // the whole text. Leading zeros do not mean octal: 0042 is 42. Both ends of the range are
    // tried with the nearest value beyond, and the lowest int is written as a subtraction because
    // 2147483648 does not fit an int.
    struct Case {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {" -12 ", -12},
        {"99999999999", std::nullopt},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483648", -2147483647 - 1},
        {"-2147483649", std::nullopt},
        {"+7", 7},
        {"\t0042\n", 42},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"- 1", std::nullopt},
        {"1 2", std::nullopt},
        {"12a", std::nullopt},
        {"0x10", std::nullopt},
        {"99999999999999999999999999", std::nullopt},
    };
    for (const auto& k : cases)
        EXPECT_EQ(InputField::parseInteger(k.text), k.value) << '"' << k.text << '"';
    InputField& f = scene.createNode("f").addComponent<InputField>();
    // Written directly, past the filter in type(), so integerValue() has to cope with the spaces
    // itself.
    f.text = " -12 ";
    EXPECT_EQ(f.integerValue(), -12);
}

// A field on a canvas with its hint, its text and a button to click away to. The pointers refer to
// components owned by the scene and are filled in anew for each test.
struct FocusedField : UiFixture {
    Canvas* c = nullptr;
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* hint = nullptr;
    Button* jump = nullptr;
    const glm::vec2 onField{540, 960};
    const glm::vec2 onJump{540, 500};

    void SetUp() override {
        // Comes first, as it sets the screen size and clears the input that the widgets below
        // depend on.
        UiFixture::SetUp();
        c = &canvas("ui");
        Image& box = image("field", c->node(), {0, 0}, {400, 80});
        // Hint and text are children of the box in this order, so both are drawn over it and the
        // text comes last.
        Node& hintNode = widget("placeholder", box.node(), {0, 0}, {380, 60}).node();
        hint = &hintNode.addComponent<Text>();
        hint->text = "Level";
        Node& textNode = widget("text", box.node(), {0, 0}, {380, 60}).node();
        shown = &textNode.addComponent<Text>();
        shown->alignment = TextAlign::Left;
        shown->fontSize = 40;
        field = &box.node().addComponent<InputField>();
        field->contentType = ContentType::IntegerNumber;
        field->placeholder = Ref<Text>(hint);
        field->textComponent = Ref<Text>(shown);
        jump = &button("jump", c->node(), {0, -460});
        frame();
    }
    const DrawItem* caret() {
        // Static so that the returned item stays alive after the call. The next call replaces the
        // list, so take what is needed from one result before asking for another.
        static DrawList list;
        list = draw();
        return itemFrom(list, field);
    }
};

TEST_F(FocusedField, ClickFocusesTypingFillsItAndAPressElsewhereEndsIt) {
    int changes = 0, ends = 0;
    field->onValueChanged.addListener([&] { ++changes; });
    field->onEndEdit.addListener([&] { ++ends; });
    frame({}, "5"); // not focused: ignored
    EXPECT_EQ(field->text, "");

    click(onField);
    EXPECT_TRUE(field->focused());
    EXPECT_EQ(ui().focusedField(), field);
    // The x is filtered out, leaving 12; the backspace leaves 1 and the last frame makes it 17.
    // Two characters accepted in one frame count as one change, which gives three in all.
    frame({}, "1x2");
    frame({}, "", 1);
    frame({}, "7");
    EXPECT_EQ(field->text, "17");
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(shown->text, "17");
    EXPECT_FALSE(hint->enabled());
    EXPECT_EQ(field->integerValue(), 17);

    // The jump button's handler reads the value, as a level panel does.
    std::optional<int> read;
    jump->onClick.addListener([&] { read = field->integerValue(); });
    // The press ends the editing and the release clicks the button. Losing the focus must leave
    // the text in place, or the handler would read nothing.
    click(onJump);
    EXPECT_EQ(read, 17);
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(ends, 1);
    frame({}, "9");
    EXPECT_EQ(field->text, "17");

    // Deactivating a focused field drops the focus too, quietly.
    click(onField);
    field->node().setActive(false);
    // Tried while the field is inactive and again after it has come back: reactivating does not
    // return the focus.
    frame({}, "3");
    field->node().setActive(true);
    frame({}, "4");
    EXPECT_EQ(field->text, "17");
    EXPECT_EQ(ui().focusedField(), nullptr);
    EXPECT_EQ(ends, 1);
}

TEST_F(FocusedField, CaretBlinksAfterTheText) {
    EXPECT_EQ(caret(), nullptr); // not focused
    click(onField);
    const DrawItem* lit = caret();
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(lit->kind, DrawItem::Kind::Rect);
    const float emptyX = applied(lit->transform, {0, 0}).x;
    // The text box is 380 wide around x = 540, so its left edge is at 350. The caret is placed by
    // its centre, half a caret width further in.
    EXPECT_NEAR(emptyX, 540.0f - 190.0f + 0.5f * field->caretWidth, 1e-3f); // left edge of the text box

    frame({}, "12");
    const float typedX = applied(caret()->transform, {0, 0}).x;
    // The caret moves by the measured width of the typed text, using the same font and size as the
    // text itself.
    EXPECT_NEAR(typedX - emptyX, TextMeasure::width(shown->font, shown->fontSize, "12"), 1e-3f);

    // Dark for the second half of each period, lit again after it; typing relights it.
    const int half = static_cast<int>(std::ceil(0.5f * field->caretBlinkPeriod / kDt));
    for (int i = 0; i < half; ++i)
        frame();
    EXPECT_EQ(caret(), nullptr);
    for (int i = 0; i < half; ++i)
        frame();
    EXPECT_NE(caret(), nullptr);
    for (int i = 0; i < half; ++i)
        frame();
    EXPECT_EQ(caret(), nullptr);
    // Typed while the caret is dark, so that finding it lit again can be put down to the typing.
    frame({}, "3");
    EXPECT_NE(caret(), nullptr);

    // The caret is drawn over the field's text, before whatever follows the field.
    DrawList list = draw();
    std::vector<const void*> order;
    for (const auto& i : list.items)
        order.push_back(i.source);
    // Position in draw order; a source that drew nothing gives the length of the list. The field's
    // own source stands for the caret, as its box is drawn by the image.
    const auto at = [&](const void* p) { return std::find(order.begin(), order.end(), p) - order.begin(); };
    EXPECT_EQ(at(field), at(shown) + 1);
    EXPECT_EQ(at(jump->targetGraphic()), at(field) + 1);
}

// ---------------------------------------------------------------- draw pass

using DrawPass = UiFixture;

TEST_F(DrawPass, CanvasesBySortingOrderThenHierarchyInPixels) {
    Screen::setSize(1080, 2340);
    // Created first but with the higher order, so creation order alone would put it at the wrong
    // end.
    Canvas& popup = canvas("popup", 5);
    Canvas& play = canvas("play", 0);
    auto& scaler = play.node().addComponent<CanvasScaler>();
    scaler.referenceResolution = {1080, 1920};
    scaler.matchWidthOrHeight = 1.0f;
    const float f = 1.21875f;

    Image& panel = image("panel", play.node(), {0, 0}, {400, 200});
    auto sprite = std::make_shared<Sprite>();
    Image& icon = image("icon", panel.node(), {-100, 0}, {80, 80});
    icon.sprite = sprite;
    RectTransform& labelRt = widget("label", panel.node(), {50, 0}, {200, 60});
    Text& label = labelRt.node().addComponent<Text>();
    label.text = "LEVEL 3";
    label.font = "NotoSans-Bold";
    label.fontSize = 48;
    label.alignment = TextAlign::Right;
    Image& faded = image("faded", play.node(), {0, 0});
    // Fully transparent, so it is left out and four items remain of the five widgets.
    faded.setAlpha(0.0f);
    Image& cover = image("cover", popup.node(), {0, 0});
    frame();

    DrawList list = draw();
    ASSERT_EQ(list.items.size(), 4u);
    EXPECT_EQ(list.items[0].source, &panel);
    EXPECT_EQ(list.items[1].source, &icon);
    EXPECT_EQ(list.items[2].source, &label);
    EXPECT_EQ(list.items[3].source, &cover);
    for (const auto& i : list.items)
        EXPECT_EQ(i.space, DrawItem::Space::Screen);
    EXPECT_EQ(list.items[0].layer, 0);
    EXPECT_EQ(list.items[3].layer, 5);

    EXPECT_EQ(list.items[0].kind, DrawItem::Kind::Rect);
    EXPECT_EQ(list.items[1].kind, DrawItem::Kind::Sprite);
    EXPECT_EQ(list.items[1].sprite, sprite);
    // The unit quad lands on the panel's rect in pixels.
    const glm::vec2 lo = applied(list.items[0].transform, {-0.5f, -0.5f});
    // Half of 400 units is 243.75 pixels, so the left edge is at 296.25; half of 200 is 121.875,
    // so the top is at 1291.875.
    const glm::vec2 hi = applied(list.items[0].transform, {0.5f, 0.5f});
    EXPECT_NEAR(lo.x, 540.0f - 200.0f * f, 1e-2f);
    EXPECT_NEAR(hi.y, 1170.0f + 100.0f * f, 1e-2f);

    const DrawItem& t = list.items[2];
    EXPECT_EQ(t.kind, DrawItem::Kind::Text);
    EXPECT_EQ(t.text, "LEVEL 3");
    EXPECT_EQ(t.font, "NotoSans-Bold");
    // 48 units become 58.5 pixels.
    EXPECT_NEAR(t.fontSize, 48.0f * f, 1e-3f);
    EXPECT_NEAR(t.boxSize.x, 200.0f * f, 1e-2f);
    EXPECT_NEAR(t.boxSize.y, 60.0f * f, 1e-2f);
    EXPECT_EQ(t.align, 1);
    // Text is placed by its centre, unscaled: the box and the font size carry the scale.
    EXPECT_NEAR(applied(t.transform, {0, 0}).x, 540.0f + 50.0f * f, 1e-2f);
    EXPECT_NEAR(applied(t.transform, {0, 0}).y, 1170.0f, 1e-2f);
    EXPECT_NEAR(applied(t.transform, {10, 0}).x - applied(t.transform, {0, 0}).x, 10.0f, 1e-3f);

    // Sibling order is draw order; a fade shows up in the colour.
    labelRt.node().setSiblingIndex(0);
    faded.setAlpha(0.25f);
    list = draw();
    ASSERT_EQ(list.items.size(), 5u);
    EXPECT_EQ(list.items[1].source, &label);
    EXPECT_EQ(list.items[2].source, &icon);
    EXPECT_EQ(list.items[3].source, &faded);
    EXPECT_FLOAT_EQ(list.items[3].color.a, 0.25f);

    // The frame's list gets the same pass.
    DrawList frameList;
    // The scene holds nothing else to draw, so both lists must have the same length.
    buildDrawList(scene, frameList);
    ASSERT_EQ(frameList.items.size(), list.items.size());
    EXPECT_EQ(frameList.items.back().source, &cover);
}

TEST_F(DrawPass, PreserveAspectFitsTheSpriteInsideTheRect) {
    Canvas& c = canvas("ui");
    auto wide = std::make_shared<Sprite>();
    // Twice as wide as high. In a 100 x 100 rect the width is the limit and gives 100 x 50; in 300
    // x 100 it is the height, giving 200 x 100.
    wide->size = {2, 1};
    // Rects are measured from the pivot, and the spare room is shared out by it. With the pivot at
    // the right edge the rect starts at -300, and the 100 spare units all go to the left, so
    // drawing starts at -200.
    struct Case {
        glm::vec2 size, pivot;
        UiRect expected;
    } cases[] = {
        {{100, 100}, {0.5f, 0.5f}, {{-50, -25}, {100, 50}}},
        {{100, 100}, {0.5f, 0.0f}, {{-50, 0}, {100, 50}}},
        {{300, 100}, {0.0f, 0.5f}, {{0, -50}, {200, 100}}},
        {{300, 100}, {1.0f, 0.5f}, {{-200, -50}, {200, 100}}},
    };
    for (const auto& k : cases) {
        RectTransform& rt = widget("img", c.node(), {0, 0}, k.size);
        rt.pivot = k.pivot;
        Image& img = rt.node().addComponent<Image>();
        img.sprite = wide;
        img.preserveAspect = true;
        EXPECT_EQ(img.drawRect(), k.expected) << k.size.x << " pivot " << k.pivot.x << "," << k.pivot.y;
        img.preserveAspect = false;
        EXPECT_EQ(img.drawRect().size, k.size);
    }
}

} // namespace

// The interface finds its own components by walk tag, not by a type probe: each tag must name
// its one type, so every lookup agrees with what a probe would find, whatever else the node holds.
template <class T> T* probed(const Node& n) {
    // The slow but certain way: the first component, in the order they are held, that really is a
    // T.
    for (const auto& c : n.components())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> void expectSameAsProbe(const Node& n, bool present) {
    EXPECT_EQ(n.getComponent<T>(), probed<T>(n)) << typeid(T).name();
    // Comparing the two lookups is not enough, since they would also agree if both found nothing.
    EXPECT_EQ(n.getComponent<T>() != nullptr, present) << typeid(T).name();
}

TEST(UiWalkTags, EachLookupFindsExactlyItsOwnType) {
    // Matches none of the types looked for. It is added first, so a lookup that took the first
    // component it met would be caught.
    struct Plain : Component {};
    Scene scene;
    Node& all = scene.createNode("all");
    all.addComponent<Plain>();
    all.addComponent<Text>();
    all.addComponent<InputField>();
    all.addComponent<Image>();
    all.addComponent<Button>();
    all.addComponent<RectTransform>();
    all.addComponent<Canvas>();
    // The counterpart: here the lookups have to come back empty and not settle for the unrelated
    // component.
    Node& bare = scene.createNode("plain only");
    bare.addComponent<Plain>();
    for (auto [node, present] : {std::pair<Node*, bool>{&all, true}, {&bare, false}}) {
        expectSameAsProbe<Canvas>(*node, present);
        expectSameAsProbe<RectTransform>(*node, present);
        expectSameAsProbe<Image>(*node, present);
        expectSameAsProbe<Text>(*node, present);
        expectSameAsProbe<InputField>(*node, present);
        expectSameAsProbe<Button>(*node, present);
    }
}
