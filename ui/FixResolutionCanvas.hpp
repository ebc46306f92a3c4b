#pragma once
// Gives a canvas scaler the match value of the screen template nearest in aspect to the
// screen, at creation and again whenever the screen size changes.
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "ui/ScreenTemplate.hpp"

#include <glm/glm.hpp>
#include <vector>

namespace eng {
class CanvasScaler;
} // namespace eng

class FixResolutionCanvas : public eng::Component {
public:
    // Its base, template fields and bindable methods.
    static void describe(eng::ComponentType<FixResolutionCanvas>& t);

    void Init();
    void Update_ScreenSize();
    glm::vec2 GetScreenSize() const;
    void SortFactor();
    void SetWindowAspectRatio();
    // Index of the nearest template (the larger aspect on a tie), or -1 for a screen wider than all.
    int GetFactorIndex() const;
    void SetResolutionFactor(ScreenTemplate factor);
    void SetResolutionFactor_Default();

    const std::vector<ScreenTemplate>& templates() const { return screenTemplates; }

protected:
    void onCreate() override { Init(); }
    void onFrame() override { Update_ScreenSize(); }

private:
    bool isDebug = true;
    std::vector<ScreenTemplate> screenTemplates;
    eng::Ref<eng::CanvasScaler> canvasScaler;
    glm::vec2 currentScreenSize{0.0f, 0.0f};
};
