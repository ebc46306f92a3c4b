#pragma once
// The hidden developer panel: three taps on an invisible spot open a level-jump field and
// a button that shows the debug console; the seventh tap closes it again.
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Node.hpp"

namespace eng {
class InputField;
} // namespace eng

namespace Ovrin::GameMng::GameCtr {
class Hack : public eng::Component {
public:
    // Its base, template fields and bindable methods.
    static void describe(eng::ComponentType<Hack>& t);

    int indexHack = 0;   // touches that began on the hidden spot since the last close
    bool isHack = false; // the latest such touch has not opened the panel yet
    eng::Ref<eng::InputField> inputtext;
    eng::Ref<eng::Node> Poppup;
    eng::Ref<eng::Node> Repoter;
    eng::Ref<eng::Node> PosHack;

    void CheckHack();
    // Loads the typed level (1 to the play screen's last) and stores it as reached.
    void _OnclikCheckHack();
    void _OnclickRepoter();

protected:
    void onFirstFrame() override;
    void onFrame() override;
};

} // namespace Ovrin::GameMng::GameCtr
