#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Node.hpp"

#include <string>

namespace eng {
class Button;
class Image;
class Text;
} // namespace eng

namespace Ovrin::GameMng::GameUICtr::PlayUIMng {
// The widgets level scripts show and hide, the level label, and the move to the next level.
class PlayUI : public eng::Component {
public:
    // Its base, template fields and bindable methods.
    static void describe(eng::ComponentType<PlayUI>& t);

    static inline eng::Ref<PlayUI> instance;
    eng::Ref<eng::Button> btn_next;
    eng::Ref<eng::Button> btn_reward;
    eng::Ref<eng::Button> btn_setting;
    eng::Ref<eng::Text> txt_level;
    eng::Ref<eng::Image> img_win;
    // The last level next leads to; after it, "coming soon". 0 (the default): the last level
    // that exists (snapfit::lastLevel), looked up at each press; a template or test may pin it.
    int maxLevel = 0;
    eng::Ref<eng::Node> popup_Commingsoon;

    int MaxLevel() const;
    void TextLevel(const std::string& text);
    void _OnBtnNextLevel() { NextLevel(); }
    // The move itself; false when the next level's template failed to load, which ends the
    // move there (the win image and next button stay, the label is unchanged).
    bool NextLevel();
    // The one way to put level n on the play screen (the next button, the developer panel):
    // the hint button armed, level n current with its question, its template loaded, the win
    // widgets hidden, the label "Level n", and n stored as the reached level once it has
    // loaded. False when the template fails, which leaves all of that as it was.
    bool GoToLevel(int n);

    // The objects of img_win and btn_next.
    void ShowWinImage();
    void ShowNextButton();
    void ShowWinWidgets() {
        ShowWinImage();
        ShowNextButton();
    }
    void HideWinWidgets();

protected:
    void onCreate() override;
    void onFirstFrame() override;
};

} // namespace Ovrin::GameMng::GameUICtr::PlayUIMng
