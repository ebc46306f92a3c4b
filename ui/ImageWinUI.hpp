#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Node.hpp"
#include "engine/tween/Ease.hpp"

namespace Ovrin::GameMng::GameUICtr::PlayUIMng {
// Pops the win image each time it is shown: flies to its target while scaling up.
class ImageWinUI : public eng::Component {
public:
    // Its base, template fields and bindable methods.
    static void describe(eng::ComponentType<ImageWinUI>& t);

    eng::Ref<eng::Node> target;
    float duration = 0.5f;
    eng::Ease ScaleEase{eng::Ease::Kind::OutBack};

    void MoveimageWin();

protected:
    void onEnable() override;
};

} // namespace Ovrin::GameMng::GameUICtr::PlayUIMng
