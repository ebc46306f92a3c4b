#pragma once
// The standard level script. Every level that follows the common pattern is this
// class with its own table (row layout, grab and follow offsets, drop tolerance,
// hint hand-off, win steps) and, where a level reacts to a placement or adds a
// win step, a small override (docs/adding-a-level.md lists the hooks).
#include "drag/DragBase.hpp"
#include "engine/assets/RegistryFwd.hpp"

#include <vector>

namespace Ovrin::GameMng::DragManager {
// The standard level's table: the drag pass's constants (DragTable) with the standard level's
// own defaults (the row where the template put it, a grab adjustment per piece), and what it
// adds: the hint hand-off and the win steps.
struct LevelTable : DragTable {
    enum class HintHandOff { Standard, None, NoArming };
    // The win sequence's steps, in the standard order; Hook runs the level's WinHook(hook).
    enum class Step { DisarmHint = 1, Particles, RaiseLevel, UpdateQuestion, ResetCount, ShowWinImage,
                      ShowNext, Vibrate, WinSound, HidePieces, Interstitial, Hook };
    struct WinStep {
        Step step;
        int hook = 0;
    };

    LevelTable() {
        row = Row::KeptHeight;
        grabPerPiece = true;
        grabAll = {0.0f, 0.0f}; // without grabPerPiece: every piece grabs at the exact touch offset
        pickScaled = true;
    }
    // DragBase's own pick: held at scale 1, grabbed half a unit right of the touch.
    void useFrameworkPick() {
        const DragTable framework;
        grabPerPiece = framework.grabPerPiece;
        grabAll = framework.grabAll;
        pickScaled = framework.pickScaled;
    }

    HintHandOff hintHandOff = HintHandOff::Standard;
    std::vector<WinStep> win = standardWin();
    bool winCheckAfterRelease = true; // LevelComplete at the end of every frame's pass

    static std::vector<WinStep> standardWin();
    // The standard steps with vibration and win sound after the pieces are hidden.
    static std::vector<WinStep> winWithSoundAfterHiding();
    // A table whose tolerance is written as the double t (0.8, not 0.8f).
    static LevelTable withDoubleTolerance(double t) {
        LevelTable l;
        l.tolerance = t;
        return l;
    }
};

// The drag pass itself is DragBase's, run by this table; the standard level adds the hint
// hand-off to a placement and the win steps.
class StandardLevel : public DragBase {
public:
    // Its base, template fields and bindable methods.
    static void describe(eng::ComponentType<StandardLevel>& t);

    explicit StandardLevel(LevelTable table = {}) : table_(std::move(table)) {}

    void LevelComplete() override;

    const LevelTable& table() const { return table_; }
    const DragTable& Table() const override { return table_; }

protected:
    void onFirstFrame() override {
        ScreenCam();
        loadPosStart();
    }
    // Everything a placement does, in order (ShowPlaced, the count, the hint hand-off, the log
    // line); levels with reactions extend it.
    void Place(Objects& p, int k) override;
    virtual void HintHandOff(Objects& p);
    virtual void WinHook(int hook) { (void)hook; }
    void AfterPass() override {
        if (table_.winCheckAfterRelease) LevelComplete();
    }
    void RunWinStep(const LevelTable::WinStep& s);
    // The table's win steps and the win line, with no count check: for a level that checked
    // and reset the count itself before a delay.
    void RunWinSequence();

    LevelTable table_;
};

} // namespace Ovrin::GameMng::DragManager
