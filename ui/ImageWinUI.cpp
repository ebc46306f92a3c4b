#include "ui/ImageWinUI.hpp"

#include "engine/tween/Tween.hpp"

namespace Ovrin::GameMng::GameUICtr::PlayUIMng {

void ImageWinUI::onEnable() {
    MoveimageWin();
    eng::tween::scale(node(), glm::vec3(1.0f), 0.8f, ScaleEase);
}

void ImageWinUI::MoveimageWin() {
    if (target) eng::tween::move(node(), target->transform().position(), duration);
}

} // namespace Ovrin::GameMng::GameUICtr::PlayUIMng
