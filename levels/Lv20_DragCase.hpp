#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/Routine.hpp"
#include "engine/input/Collider.hpp"

#include <glm/glm.hpp>

// Level 20's suitcase: once both things are packed, dragging it more than 0.05 from where
// the touch began counts as the level's last step, and the case shows closed.
class Lv20_DragCase : public eng::Component, public eng::PointerHandler {
  public:
    static inline eng::Ref<Lv20_DragCase> instance;

    glm::vec2 StartPos{0.0f};
    glm::vec2 NewPos{0.0f};
    eng::Ref<eng::Node> lv20;
    // The open lid that goes and the closed case that shows once the step counts (optional).
    eng::Ref<eng::Node> CaseOpen;
    eng::Ref<eng::Node> CaseClosed;

    static void describe(eng::ComponentType<Lv20_DragCase>& t);

    void onPointerDown() override;
    void onPointerDrag() override;

  protected:
    void onCreate() override;

  private:
    eng::Routine CheckPosMosuse();
};
