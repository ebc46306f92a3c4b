/*
 * Replaces the standard pick-up, placement and grab point, while the win still follows the table.
 * CheckMouseDown stores the hold and held scale, GrabAtCentre gives the matching hold for a piece,
 * Place swaps nodes and moves the hints on, and WinHook clears the press away. The piece indexes
 * 0, 1 and 2 are fixed in the code, so the template must keep that order.
 */
#include "levels/level30.hpp"

#include "drag/Hint_Level.hpp"
#include "engine/assets/Registry.hpp"
#include "engine/core/Log.hpp"
#include "ui/GameUICtr.hpp"

using Ovrin::GameMng::DragManager::LevelTable;
using Ovrin::Script_Level::Hint_Level;

namespace {
enum Hook { HidePress = 1 };

LevelTable levelThirtyTable() {
    LevelTable t = LevelTable::withDoubleTolerance(0.8);
    t.grab = {{{-0.2f, -0.2f}, {0.5f, -0.5f}, {0.0f, 0.0f}}}; // piece 2 keeps its record's hold (GrabAtCentre)
    using S = LevelTable::Step;
    t.win = {{S::DisarmHint}, {S::Hook, HidePress}, {S::Particles}, {S::RaiseLevel}, {S::UpdateQuestion},
             {S::ResetCount}, {S::ShowWinImage},    {S::ShowNext},  {S::Vibrate},    {S::WinSound},
             {S::HidePieces}, {S::Interstitial}};
    return t;
}

void show(const eng::Ref<eng::Node>& n, bool on) {
    if (n) n->setActive(on);
}
} // namespace

level30::level30() : StandardLevel(levelThirtyTable()) {}

void level30::describe(eng::ComponentType<level30>& t) {
    t.base<Ovrin::GameMng::DragManager::StandardLevel>()
        .field("indexCheckMouse", &level30::indexCheckMouse)
        .field("Objtaget_Drag", &level30::Objtaget_Drag)
        .field("Object_finished", &level30::Object_finished)
        .field("Skeleton_fat_finished", &level30::Skeleton_fat_finished)
        .field("Skeleton_thin", &level30::Skeleton_thin);
}

void level30::CheckMouseDown() {
    const glm::vec2 pt = TouchWorld();
    eng::Node* hit = HitNode();
    if (!hit) return;
    for (auto& p : Puzzles) {
        // The loop goes on after a match, so records whose objects share a name are picked up
        // together.
        if (!p.obj || p.obj->name() != hit->name()) continue;
        SetSprite(*p.obj, p.spriteTemp);
        p.selected = true;
        const glm::vec2 d = pt - glm::vec2(p.obj->transform().position());
        if (IsPiece(p, 0)) {
            // The offsets mirror grab in the table: a touch at the centre of piece 0 gives d = (0,
            // 0) and a hold of (-0.2, -0.2), equal to its grab entry. Change both together.
            p.posStartX = d.x - 0.2f;
            p.posStartY = d.y - 0.2f;
            p.obj->transform().setLocalScale(glm::vec3(1.2f, 1.2f, 0.0f));
        }
        if (IsPiece(p, 1)) {
            p.posStartX = d.x + 0.5f;
            p.posStartY = d.y - 0.5f;
            p.obj->transform().setLocalScale(glm::vec3(0.5f, 0.5f, 0.0f));
        }
        // Only the scale is set: the recorded posStartX and posStartY stay, and GrabAtCentre
        // returns those.
        if (IsPiece(p, 2)) p.obj->transform().setLocalScale(glm::vec3(1.2f, 1.2f, 0.0f));
    }
}

glm::vec2 level30::GrabAtCentre(int k) const {
    // The size test keeps a template with fewer than three records from being read past its end.
    if (k == 2 && k < static_cast<int>(Puzzles.size())) return {Puzzles[2].posStartX, Puzzles[2].posStartY};
    return StandardLevel::GrabAtCentre(k);
}

void level30::Place(Objects& p, int k) {
    show(Objtaget_Drag, true);
    // The bun and the lettuce are alternatives: either one fills the press.
    for (int alt : {0, 1})
        if (Objects* o = Piece(alt); o && o->obj) o->obj->setActive(false);
    // Set before the hint step below, which reads the lettuce's flag. Only the dropped piece is
    // marked and counted, so hiding both alternatives still adds just 1.
    p.istrue = true;
    ++ValueCorrect;
    ++indexCheckMouse;
    if (IsPiece(p, 2)) {
        show(Object_finished, false);
        show(Skeleton_thin, false);
        p.obj->setActive(false);
        show(Skeleton_fat_finished, true);
    }
    Hint_Level* hints = Hint_Level::instance ? Hint_Level::instance.get() : nullptr;
    if (hints)
        if (auto* h = hints->hintAt(k); h && h->Hint) h->Hint->setActive(false);
    auto arm = [hints](int r, bool on) {
        if (auto* h = hints ? hints->hintAt(r) : nullptr) h->isOnclickHint = on;
    };
    if (IsPiece(p, 0) || IsPiece(p, 1)) {
        eng::log("================ Hint 1 =================");
        arm(0, false);
        const Objects* lettuce = Piece(1);
        // After the bun the lettuce's flag is still false, so record 1 is armed; after the lettuce
        // itself it is true and record 1 stays as it was.
        if (!(lettuce && lettuce->istrue)) arm(1, true);
    } else if (IsPiece(p, 2)) {
        eng::log("===================Hint 3===========");
        arm(2, false);
    }
    OnCollider();
    if (Ovrin::GameMng::GameUICtr::GameUICtr::instance) Ovrin::GameMng::GameUICtr::GameUICtr::instance->isRewardHint = true;
    eng::log("Dung VI TRI");
}

void level30::WinHook(int hook) {
    if (hook == HidePress) {
        show(Objtaget_Drag, false);
        show(Object_finished, false);
    }
}
