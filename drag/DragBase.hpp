#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Node.hpp"

#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace Ovrin::GameMng::DragManager {

// Base of every level script: polls the pointer, picks pieces by point query,
// lets the picked ones follow, and places or returns them at the release.
class DragBase : public eng::Component {
public:
    struct Objects {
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

    std::string_view typeName() const override { return "DragBase"; }

    virtual void loadPosStart();
    virtual void CheckMouseDown();
    virtual void CheckMouseUp();
    virtual void ScreenCam();
    virtual void LoadSpriteStart();
    virtual void LevelComplete();
    virtual void OnCollider();
    virtual void vibration();
    virtual void SoundWin();

protected:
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
