// The demo template: a few sprites, a localised text, a button and a skeleton playing a
// looping animation, loaded headless and seen through its draw list.
#include "engine/assets/EngineComponents.hpp"
#include "engine/assets/Template.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace eng;

namespace {

// The registry, the asset root, the terms and the language are all set up before the template is
// loaded and instantiated. The ASSERT checks stop the test early, because the later lines
// dereference what those steps produce.
TEST(DemoTemplate, LoadsHeadlessAndDrawsWhatItHolds) {
    ComponentRegistry reg;
    registerEngineComponents(reg);
    Assets::setRoot(SNAPFIT_ASSETS);
    std::string err;
    ASSERT_TRUE(Localization::shared().loadFile(std::string(SNAPFIT_ASSETS) + "/l10n/terms.csv", err)) << err;
    ASSERT_TRUE(Localization::shared().setCurrentLanguage("English"));
    auto t = TemplateCache::load("templates/demo.json", err, reg);
    ASSERT_TRUE(t) << err;

    Time::resetAll();
    Screen::setSize(1080, 1920);
    Scene scene;
    ASSERT_TRUE(instantiate(*t, scene));
    scene.step(1.0f / 60);
    DrawList list;
    buildDrawList(scene, list);

    auto count = [&list](DrawItem::Space space, DrawItem::Kind kind) {
        return std::count_if(list.items.begin(), list.items.end(),
                             [&](const DrawItem& d) { return d.space == space && d.kind == kind; });
    };
    auto* boy = scene.findNode("boy")->getComponent<SkeletonAnimation>();
    ASSERT_NE(boy, nullptr);
    // An item's source is the component that drew it, which separates the boy's slot sprites from
    // the plain ones. If the boy draws 8 items, the check on world sprites below expects 3 + 8 =
    // 11.
    const auto boyItems = std::count_if(list.items.begin(), list.items.end(), [boy](const DrawItem& d) { return d.source == boy; });
    EXPECT_GE(boyItems, 8) << "every dressed slot of the boy draws";
    EXPECT_EQ(count(DrawItem::Space::World, DrawItem::Kind::Sprite), 3 + boyItems);
    EXPECT_EQ(count(DrawItem::Space::Screen, DrawItem::Kind::Sprite), 2); // banner and button
    const auto text = std::find_if(list.items.begin(), list.items.end(), [](const DrawItem& d) { return d.kind == DrawItem::Kind::Text; });
    ASSERT_NE(text, list.items.end());
    EXPECT_EQ(text->text, "Finish the little house!");
    // The world comes first, back to front by sorting order; the canvas after it.
    const auto firstScreen = std::find_if(list.items.begin(), list.items.end(), [](const DrawItem& d) { return d.space == DrawItem::Space::Screen; });
    // An empty range would pass this check too. The count of two screen sprites above is what
    // shows that the canvas drew something.
    EXPECT_TRUE(std::all_of(firstScreen, list.items.end(), [](const DrawItem& d) { return d.space == DrawItem::Space::Screen; }));
    EXPECT_EQ(list.items.front().sprite->name, "sprites/lv2/background.svg");

    // The looping animation moves the boy between frames.
    EXPECT_EQ(boy->currentAnimation(0), "shiver");
    // With the step taken earlier this makes 201 frames, about 3.35 s. A track that never wrapped
    // would therefore be past the 200 / 60 = 3.33 s limit below.
    for (int i = 0; i < 200; ++i) scene.step(1.0f / 60);
    EXPECT_EQ(boy->currentAnimation(0), "shiver");
    EXPECT_LT(boy->trackTime(0), 200.0f / 60.0f) << "a looping track wraps";
    // No scene step follows the switch, so the new text has to be in place by the time the list is
    // rebuilt. Refilling the list also ends the use of the iterators taken from it above.
    Localization::shared().setCurrentLanguage("Deutsch");
    buildDrawList(scene, list);
    const auto german = std::find_if(list.items.begin(), list.items.end(), [](const DrawItem& d) { return d.kind == DrawItem::Kind::Text; });
    EXPECT_NE(german->text, "Finish the little house!");
    // The localization object is shared by the whole process, so the language is put back for
    // whatever runs next.
    Localization::shared().setCurrentLanguage("English");
}

} // namespace
