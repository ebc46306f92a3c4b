#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Node.hpp"

#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace Ovrin::GameMng::DragManager {

// How near its target a released piece must land to be placed: each axis' distance, widened
// to double, at most `reach`, the bound included. Written as a float (0.5f) the reach is that
// float's own value, so the test is the float comparison; written as a double (0.8) it is that
// double, which a distance of 0.8f (0.800000012) just misses.
struct DropTolerance {
    double reach = 0.5;

    constexpr DropTolerance() = default;
    constexpr DropTolerance(float r) : reach(static_cast<double>(r)) {} // t.tolerance = 0.5f
    constexpr DropTolerance(double r) : reach(r) {}                     // t.tolerance = 0.8
    bool lands(float dx, float dy) const;
};

// The constants of the one drag pass every level script runs: where the row sits, how a pick
// holds a piece, how a held piece follows the finger, how near a drop must land.
struct DragTable {
    // KeptHeightLeavingOne: kept-height over one slot fewer, piece rowLeftInPlace staying
    // where the template put it (a part that lies in the picture, not in the row).
    enum class Row { KeptHeight, QuarterRow, QuarterRowLowered, KeptHeightLeavingOne };

    Row row = Row::QuarterRow;
    float rowLowered = 0.0f; // QuarterRowLowered: added to the quarter-row height
    int rowLeftInPlace = -1; // KeptHeightLeavingOne: the piece the row leaves alone
    // Grab adjustment for pieces 0, 1 and 2, added to the touch minus the piece; higher pieces
    // keep their record's offset. Used when grabPerPiece; otherwise every piece takes grabAll.
    std::array<glm::vec2, 3> grab{{{-0.5f, -0.5f}, {0.2f, -0.5f}, {0.5f, -0.5f}}};
    bool grabPerPiece = false;
    glm::vec2 grabAll{0.5f, 0.0f};
    bool pickScaled = false; // a picked piece takes (ScaleX, ScaleY); else scale 1
    glm::vec2 follow{0.3f, 0.3f}; // a held piece sits at touch - hold + follow
    DropTolerance tolerance = 0.5f;
};

// Base of every level script: polls the pointer, picks pieces by point query,
// lets the picked ones follow, and places or returns them at the release, by its table.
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

    DragBase() = default;
    explicit DragBase(DragTable table) : drag_(table) {}

    // The table the pass runs by.
    virtual const DragTable& Table() const { return drag_; }
    // The drop test of the table's tolerance, on the float differences.
    bool WithinTolerance(float dx, float dy) const { return Table().tolerance.lands(dx, dy); }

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

    // The pointer in world units (x, y) through the main camera; companions use it too.
    static glm::vec2 TouchWorld();

protected:
    // The hold (posStartX, posStartY) a pick gives piece k when touched on its centre.
    virtual glm::vec2 GrabAtCentre(int k) const;
    // Added to the touch minus the hold while a piece follows the finger.
    virtual glm::vec2 FollowOffset() const { return Table().follow; }
    // The scale a picked piece takes (the table's pickScaled).
    virtual glm::vec3 PickScale() const {
        return Table().pickScaled ? glm::vec3(ScaleX, ScaleY, 0.0f) : glm::vec3(1.0f, 1.0f, 0.0f);
    }
    // What a placement shows: the target on, the piece off, the piece marked placed.
    virtual void ShowPlaced(Objects& p, int k);
    // Everything a placement does, in order: ShowPlaced, the count, the log line. Levels with
    // reactions extend it.
    virtual void Place(Objects& p, int k);
    // The placement's last step, the debug line "Dung VI TRI"; a level may log more or nothing.
    virtual void PlacementLog(Objects& p, int k);
    // A release that does not place piece k (or finds it placed) sends it home: by default its row slot.
    virtual void Return(Objects& p, int k) {
        (void)k;
        ReturnPiece(p);
    }
    // Runs at the end of each frame's pass, release or not.
    virtual void AfterPass() {}

    void onFirstFrame() override { loadPosStart(); }
    void onFrame() override; // the per-frame input poll; not meant to be replaced

    // Shared steps the level scripts build from.
    eng::Node* HitNode() const;                       // node of the collider under a new touch
    static void SetSprite(eng::Node& to, const eng::Ref<eng::Node>& from); // sprite of from's renderer
    void ReturnPiece(Objects& p); // to its slot, resting sprite and scale
    // The pick: every piece named like the touched collider takes its dragging look and
    // `scale`, is held, and gets its grab offset from `grab` (given touch minus piece).
    void PickPieces(const glm::vec3& scale, const std::function<void(Objects&, glm::vec2)>& grab);
    Objects* Piece(int k);                            // bounds-checked, logs once per index when absent
    bool IsPiece(const Objects& p, int k);            // same object as piece k
    // Row layout, the one formula: the view's width cut into as many slots as there are pieces
    // (one fewer when piece leftInPlace stays where the template put it), each piece at the centre
    // of its slot, at height y when setHeight, else at its own.
    void LayoutRow(bool setHeight, float y, int leftInPlace = -1);
    // The same over one slot fewer, leaving piece `left` where it is.
    void LayoutRowLeavingOne(int left);
    static void ViewCorners(glm::vec2& lowerLeft, glm::vec2& upperRight);

private:
    DragTable drag_;
    std::vector<int> missingReported_;
};

} // namespace Ovrin::GameMng::DragManager
