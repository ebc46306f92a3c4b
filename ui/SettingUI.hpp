#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Node.hpp"
#include "engine/tween/Ease.hpp"

#include <glm/glm.hpp>
#include <vector>

namespace eng {
class Button;
class Image;
class Text;
} // namespace eng

namespace Ovrin::GameMng::GameUICtr::PlayUIMng {
// One item of the settings menu: the images that fade with it.
class SettingItemUI : public eng::Component {
public:
    // Its base, template fields and bindable methods.
    static void describe(eng::ComponentType<SettingItemUI>& t);

    std::vector<eng::Ref<eng::Image>> img;
    // Labels that fade with the images (an item's name on its pill would otherwise show
    // at full strength on a pill still fading in).
    std::vector<eng::Ref<eng::Text>> txt;
    // Its own node's transform (asked for rather than kept, so nothing can dangle).
    eng::Transform& trans() const { return transform(); }

};

// The settings button expands a row of items (every child of the menu object but the
// first) that fade in, and collapses them again; the button spins half a turn each press.
class SettingUI : public eng::Component {
public:
    // Its base, template fields and bindable methods.
    static void describe(eng::ComponentType<SettingUI>& t);

    static inline eng::Ref<SettingUI> instance;
    glm::vec2 spacing{0.0f, -170.0f};
    float rotationDuration = 0.3f;
    eng::Ease rotationEase{eng::Ease::Kind::OutQuad};
    float expandDuration = 0.4f;
    float collapseDuration = 0.3f;
    eng::Ease expandEase{eng::Ease::Kind::OutBack};
    eng::Ease collapseEase{eng::Ease::Kind::InBack};
    float expandFadeDuration = 0.3f;
    eng::Ref<eng::Button> clikBtnSetting;
    eng::Ref<eng::Node> BtnsettingUI;
    std::vector<eng::Ref<SettingItemUI>> menuItem;
    bool isExpanded = false;
    glm::vec2 mainButtonPossion{0.0f}; // in the menu object's own (canvas) units
    int itemcount = 0;
    eng::Ref<eng::Node> ObjSettingUI;

    void ToggleMenu();
    void ResetPosition();

protected:
    void onCreate() override { instance = eng::Ref<SettingUI>(this); }
    void onFirstFrame() override;
    void onDestroy() override;

private:
    int listener_ = 0;
};

} // namespace Ovrin::GameMng::GameUICtr::PlayUIMng
