#pragma once
// The table row most of levels 9 to 15 share: the standard row, follow and hand-off, with
// piece 2 grabbed 0.8 right of the touch and, at the win, the vibration and the win sound
// after the pieces are hidden.
#include "drag/StandardLevel.hpp"

namespace snapfit::levels {

using Ovrin::GameMng::DragManager::LevelTable;

inline LevelTable grabTwoAtPointEight(LevelTable t = {}) {
    t.grab[2] = {0.8f, -0.5f};
    return t;
}

// Steps 1 to 7, then 10, 8, 9, 11: the pieces vanish before the phone buzzes and the jingle plays.
inline std::vector<LevelTable::WinStep> winSoundAfterHiding() {
    using S = LevelTable::Step;
    return {{S::DisarmHint}, {S::Particles}, {S::RaiseLevel}, {S::UpdateQuestion}, {S::ResetCount}, {S::ShowWinImage},
            {S::ShowNext},   {S::HidePieces}, {S::Vibrate},   {S::WinSound},       {S::Interstitial}};
}

} // namespace snapfit::levels
