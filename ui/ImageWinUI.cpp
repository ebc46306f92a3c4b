/*
 * Starts a move tween and a scale tween together each time the component is enabled.
 */
#include "ui/ImageWinUI.hpp"

#include "engine/assets/Registry.hpp"
#include "engine/tween/Tween.hpp"

namespace Ovrin::GameMng::GameUICtr::PlayUIMng {

void ImageWinUI::onEnable() {
    MoveimageWin();
    eng::tween::scale(node(), glm::vec3(1.0f), 0.8f, ScaleEase);
}

void ImageWinUI::MoveimageWin() {
    // The target's position is read once, when the tween starts, so a target that moves later is
    // not followed; without a target just the scaling runs.
    if (target) eng::tween::move(node(), target->transform().position(), duration);
}

void ImageWinUI::describe(eng::ComponentType<ImageWinUI>& t) {
    t.field("target", &ImageWinUI::target)
        .field("duration", &ImageWinUI::duration)
        .field("ScaleEase", &ImageWinUI::ScaleEase);
}

} // namespace Ovrin::GameMng::GameUICtr::PlayUIMng
