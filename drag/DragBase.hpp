#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Node.hpp"

#include <functional>
#include <optional>
#include <glm/glm.hpp>
#include <vector>

namespace Ovrin::GameMng::DragManager {
// Base of every level script: polls the pointer, picks pieces by point query,
// lets the picked ones follow, and places or returns them at the release.
class DragBase : public eng::Component {
public:
    // Its base, template fields and bindable methods.
    static void describe(eng::ComponentType<DragBase>& t);

    struct Objects {
        // Its fields, for templates.
        static void describe(eng::RecordType<Objects>& r);

        eng::Ref<eng::Node> obj;
        eng::Ref<eng::Node> objTarget;
        eng::Ref<eng::Node> spriteObj;
        eng::Ref<eng::Node> spriteTemp;
        bool selected = false;
        float posStartX = 0.0f;
        float posStartY = 0.0f;
        glm::vec2 IninitStartPos{0.0f};
        glm::vec2 posTarget{0.0f};
        glm::vec2 objDrag{0.0f};
        bool istrue = false;
    };

    std::vector<Objects> Puzzles;
    int ValueCorrect = 0;
    int curValueCorrect = 0;
    bool isWin = false;
    float posCam = 0.0f;
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;

    virtual void loadPosStart();
    virtual void CheckMouseDown();
    virtual void CheckMouseUp();
    virtual void ScreenCam();
    virtual void LoadSpriteStart();
    virtual void LevelComplete();
    virtual void OnCollider();
    virtual void vibration();
    virtual void SoundWin();

    // The touch point that, released while holding piece k, puts piece k on its spot (a
    // walkthrough's "drop:K"): its target's position plus the hold minus the follow offset.
    // The hold is the live one while k is held, else the one a touch on its centre would give.
    // nullopt when there is no such piece or target. A level that holds pieces some other way
    // overrides it (or GrabAtCentre / FollowOffset).
    virtual std::optional<glm::vec2> DropPoint(int k) const;

protected:
    // The hold (posStartX, posStartY) a pick gives piece k when touched on its centre.
    virtual glm::vec2 GrabAtCentre(int k) const;
    // Added to the touch minus the hold while a piece follows the finger.
    virtual glm::vec2 FollowOffset() const { return {0.3f, 0.3f}; }

    void onFirstFrame() override { loadPosStart(); }
    void onFrame() override; // the per-frame input poll; not meant to be replaced

    // Shared steps the level scripts build from.
    static glm::vec2 TouchWorld();                    // pointer in world units (x, y)
    eng::Node* HitNode() const;                       // node of the collider under a new touch
    static void SetSprite(eng::Node& to, const eng::Ref<eng::Node>& from); // sprite of from's renderer
    void ReturnPiece(Objects& p);
    // The pick: every piece named like the touched collider takes its dragging look and
    // `scale`, is held, and gets its grab offset from `grab` (given touch minus piece).
    void PickPieces(const glm::vec3& scale, const std::function<void(Objects&, glm::vec2)>& grab);                     // to its slot, resting sprite and scale
    Objects* Piece(int k);                            // bounds-checked, logs once per index when absent
    bool IsPiece(const Objects& p, int k);            // same object as piece k
    // Row layout: the view's width cut into as many slots as there are pieces.
    void LayoutRow(bool setHeight, float y);
    static void ViewCorners(glm::vec2& lowerLeft, glm::vec2& upperRight);

private:
    std::vector<int> missingReported_;
};

} // namespace Ovrin::GameMng::DragManager
