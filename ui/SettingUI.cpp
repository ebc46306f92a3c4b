/*
 * Runs a settings menu that opens out of one button. The first frame collects the menu object's
 * children as items, hooks the button's click and parks the items, hidden, at the button's
 * position. Each click reaches ToggleMenu, which flips isExpanded and then works from the new
 * value. Both the parked position and the slots come from mainButtonPossion, so it has to be
 * measured before either is used.
 */
#include "ui/SettingUI.hpp"

#include "audio/Sound.hpp"
#include "engine/assets/Registry.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace Ovrin::GameMng::GameUICtr::PlayUIMng {

using SoundMng::Sound;

void SettingUI::onFirstFrame() {
    // The first child is not an item: five children give four items, with children 1 to 4 filling
    // entries 0 to 3. Casting to int before subtracting makes an empty menu object give -1, which
    // max raises to 0.
    itemcount = ObjSettingUI ? std::max(0, static_cast<int>(ObjSettingUI->childCount()) - 1) : 0;
    menuItem.assign(static_cast<std::size_t>(itemcount), {});
    for (int i = 0; i < itemcount; ++i) {
        eng::Node* child = ObjSettingUI->child(static_cast<std::size_t>(i) + 1);
        // A child without the component leaves a null entry instead of shortening the list, so the
        // items after it keep their slots.
        menuItem[static_cast<std::size_t>(i)] = eng::Ref<SettingItemUI>(child ? child->getComponent<SettingItemUI>() : nullptr);
        if (!menuItem[static_cast<std::size_t>(i)]) eng::log("settings menu item " + std::to_string(i) + " has no SettingItemUI");
    }
    eng::log("Setting");
    clikBtnSetting = eng::Ref<eng::Button>(BtnsettingUI ? BtnsettingUI->getComponent<eng::Button>() : nullptr);
    if (clikBtnSetting) {
        eng::Ref<SettingUI> self(this);
        listener_ = clikBtnSetting->onClick.addListener([self] {
            if (self) self->ToggleMenu();
        });
        // Siblings draw in order, so the button ends up on top. If it is a child of the menu
        // object this also shifts the child indices, which is why the items are collected first.
        clikBtnSetting->node().setAsLastSibling();
        // Slots are laid out in the menu object's own units, the canvas units that `spacing`
        // is written in, so the menu keeps its shape whatever the screen's pixel scale.
        const glm::vec3 button = clikBtnSetting->transform().position();
        mainButtonPossion = glm::vec2(ObjSettingUI ? ObjSettingUI->transform().inverseTransformPoint(button) : button);
    }
    ResetPosition();
}

void SettingUI::onDestroy() {
    if (clikBtnSetting && listener_) clikBtnSetting->onClick.removeListener(listener_);
}

void SettingUI::ResetPosition() {
    for (auto& item : menuItem) {
        if (!item) continue;
        item->transform().setLocalPosition(mainButtonPossion);
        item->node().setActive(false);
    }
}

void SettingUI::ToggleMenu() {
    isExpanded = !isExpanded;
    if (Sound::instanceSound) Sound::instanceSound->playSound();
    for (int i = 0; i < itemcount; ++i) {
        SettingItemUI* item = menuItem[static_cast<std::size_t>(i)].get();
        if (!item) continue;
        eng::Node& n = item->node();
        if (isExpanded) {
            // With the default spacing of 0, -170, item 0 sits 170 units below the button and item
            // 2 sits 510 below.
            const glm::vec2 slot = mainButtonPossion + spacing * static_cast<float>(i + 1);
            n.setActive(true);
            n.transform().setLocalPosition(slot);
            eng::tween::moveLocal(n, glm::vec3(slot, 0.0f), expandDuration, expandEase);
            for (auto& image : item->img)
                if (image) eng::tween::fade(*image, 1.0f, expandFadeDuration).from(0.0f);
            for (auto& label : item->txt)
                if (label) eng::tween::fade(*label, 1.0f, expandFadeDuration).from(0.0f);
        } else {
            eng::tween::moveLocal(n, glm::vec3(mainButtonPossion, 0.0f), collapseDuration, collapseEase);
            for (auto& image : item->img)
                if (image) eng::tween::fade(*image, 0.0f, collapseDuration);
            for (auto& label : item->txt)
                if (label) eng::tween::fade(*label, 0.0f, collapseDuration);
            n.setActive(false);
        }
    }
    // Starting from zero each time gives every press a visible turn; from the 180 degrees left by
    // the last press there would be nothing to rotate.
    if (clikBtnSetting)
        eng::tween::rotate(clikBtnSetting->node(), glm::vec3(0, 0, 180), rotationDuration, rotationEase, eng::RotateMode::Shortest)
            .from(glm::vec3(0.0f));
}

void SettingItemUI::describe(eng::ComponentType<SettingItemUI>& t) { t.field("img", &SettingItemUI::img).field("txt", &SettingItemUI::txt); }

// onFirstFrame already attaches ToggleMenu to the button's click, so a template that also binds it
// there would toggle twice per press.
void SettingUI::describe(eng::ComponentType<SettingUI>& t) {
    t.field("spacing", &SettingUI::spacing)
        .field("rotationDuration", &SettingUI::rotationDuration)
        .field("rotationEase", &SettingUI::rotationEase)
        .field("expandDuration", &SettingUI::expandDuration)
        .field("collapseDuration", &SettingUI::collapseDuration)
        .field("expandEase", &SettingUI::expandEase)
        .field("collapseEase", &SettingUI::collapseEase)
        .field("expandFadeDuration", &SettingUI::expandFadeDuration)
        .field("BtnsettingUI", &SettingUI::BtnsettingUI)
        .field("ObjSettingUI", &SettingUI::ObjSettingUI)
        .method("ToggleMenu", &SettingUI::ToggleMenu);
}

} // namespace Ovrin::GameMng::GameUICtr::PlayUIMng
