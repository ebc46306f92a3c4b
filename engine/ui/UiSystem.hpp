#pragma once
// The widgets' frame work, in the input phase before the colliders: canvas placement
// and layout, hit-testing (in front of the world), press / release / click dispatch,
// input focus and typing. It is also the canvases' draw pass (100): every canvas in
// sorting order, each in hierarchy order, in screen pixels.
#include "engine/core/Ref.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/InputField.hpp"

#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace eng {

class Image;

class UiSystem : public SceneSystem, public DrawContributor {
  public:
    Phase phase() const override { return Phase::Input; }
    int order() const override { return -10; } // after an open advert takes the pointer, before colliders
    void run(Scene& scene) override;
    int drawPass() const override { return 100; }
    void contribute(Scene& scene, DrawList& list) override;

    void addCanvas(Canvas& canvas);
    // Canvases that are live, bottom first: sorting order, then hierarchy order.
    std::vector<Canvas*> canvasesInOrder() const;
    // Places every canvas and syncs every RectTransform below them, parents first.
    void layout();

    // The topmost raycast-target image on a live node under a live canvas that
    // contains the screen point; null when the point is over no widget.
    Image* raycast(const glm::vec2& screenPoint) const;
    // The pointer is over a widget this frame (the world should not take it).
    bool pointerOverUi() const { return pointerOverUi_; }
    // Since the press that began on a widget, until its release.
    bool pressStartedOnUi() const { return pressOnUi_; }

    // The screen point at the centre of a widget's rect (where a scripted click on it lands);
    // nullopt for a node that is not a widget under a canvas.
    static std::optional<glm::vec2> screenCenterOf(const Node& node);

    Button* pressedButton() const { return pressed_.get(); }
    InputField* focusedField() const { return focused_.get(); }
    // Moves the focus (null clears it); the old field gets onEndEdit.
    void setFocus(InputField* field);

  private:
    struct Handler {
        Button* button = nullptr;
        InputField* field = nullptr;
        bool operator==(const Handler&) const = default;
    };
    Handler handlerAt(const glm::vec2& screenPoint) const;
    void pointerDown(const glm::vec2& at);
    void pointerUp(const glm::vec2& at);

    std::vector<Ref<Canvas>> canvases_;
    Ref<Button> pressed_;
    Ref<InputField> focused_;
    bool pointerOverUi_ = false;
    bool pressOnUi_ = false;
};

} // namespace eng
