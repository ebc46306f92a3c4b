#pragma once
// The standard level script. Every level that follows the common pattern is this
// class with its own table (row layout, grab and follow offsets, drop tolerance,
// hint hand-off, win steps) and, where a level reacts to a placement or adds a
// win step, a small override.
#include "drag/DragBase.hpp"
#include "engine/assets/RegistryFwd.hpp"

#include <array>
#include <vector>

namespace Ovrin::GameMng::DragManager {
struct LevelTable {
    // KeptHeightLeavingOne: kept-height over one slot fewer, piece rowLeftInPlace staying
    // where the template put it (a part that lies in the picture, not in the row).
    enum class Row { KeptHeight, QuarterRow, QuarterRowLowered, KeptHeightLeavingOne };
    enum class HintHandOff { Standard, None, NoArming };
    // The eleven numbered steps of the win sequence; Hook runs the level's WinHook(hook).
    enum class Step { DisarmHint = 1, Particles, RaiseLevel, UpdateQuestion, ResetCount, ShowWinImage,
                      ShowNext, Vibrate, WinSound, HidePieces, Interstitial, Hook };
    struct WinStep {
        Step step;
        int hook = 0;
    };

    Row row = Row::KeptHeight;
    float rowLowered = 0.0f; // QuarterRowLowered: added to the quarter-row height
    int rowLeftInPlace = -1; // KeptHeightLeavingOne: the piece the row leaves alone
    // Grab adjustment for pieces 0, 1 and 2; higher pieces keep their record's offset.
    std::array<glm::vec2, 3> grab{{{-0.5f, -0.5f}, {0.2f, -0.5f}, {0.5f, -0.5f}}};
    bool grabPerPiece = true; // false: every piece grabs at the exact touch offset
    glm::vec2 follow{0.3f, 0.3f};
    float tolerance = 0.5f;
    // A tolerance written 0.8d: the float difference is widened and compared with this double.
    bool toleranceInDouble = false;
    double toleranceDouble = 0.0;
    HintHandOff hintHandOff = HintHandOff::Standard;
    std::vector<WinStep> win = standardWin();
    bool winCheckAfterRelease = true;

    static std::vector<WinStep> standardWin();
    // The standard steps with vibration and win sound (8, 9) after the pieces are hidden (10).
    static std::vector<WinStep> winWithSoundAfterHiding();
    static LevelTable withDoubleTolerance(double t) {
        LevelTable l;
        l.toleranceInDouble = true;
        l.toleranceDouble = t;
        return l;
    }
};

class StandardLevel : public DragBase {
public:
    // Its base, template fields and bindable methods.
    static void describe(eng::ComponentType<StandardLevel>& t);

    explicit StandardLevel(LevelTable table = {}) : table_(std::move(table)) {}

    void ScreenCam() override;
    void CheckMouseDown() override;
    void CheckMouseUp() override;
    void LevelComplete() override;

    const LevelTable& table() const { return table_; }
    // The drop test of this level's tolerance, on the float differences.
    bool WithinTolerance(float dx, float dy) const;

protected:
    void onFirstFrame() override {
        ScreenCam();
        loadPosStart();
    }
    // Placement steps 1 to 3 (show the target, hide the piece, mark it placed).
    virtual void ShowPlaced(Objects& p, int k);
    // Everything a placement does, in order; levels with reactions extend it.
    virtual void Place(Objects& p, int k);
    virtual void HintHandOff(Objects& p);
    // The placement's last step, the debug line "Dung VI TRI"; a level may log more or nothing.
    virtual void PlacementLog(Objects& p, int k);
    // A release that does not place piece k (or finds it placed) sends it home: by default its row slot.
    virtual void Return(Objects& p, int k) {
        (void)k;
        ReturnPiece(p);
    }
    virtual glm::vec3 PickScale() const { return glm::vec3(ScaleX, ScaleY, 0.0f); }
    virtual void WinHook(int hook) { (void)hook; }
    glm::vec2 GrabAtCentre(int k) const override;
    glm::vec2 FollowOffset() const override { return table_.follow; }
    void RunWinStep(const LevelTable::WinStep& s);
    void LayoutRowLeavingOne(glm::vec2 lowerLeft, glm::vec2 upperRight);

    LevelTable table_;
};

} // namespace Ovrin::GameMng::DragManager
