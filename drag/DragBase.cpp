/*
 * Runs one drag pass per frame over Puzzles: a new touch picks pieces by the name of the node
 * under it, held pieces follow the pointer, and a release places a piece near its target or sends
 * it home. Home is the position loadPosStart last recorded, so a row layout must come before that
 * call if pieces are to return to their slots. Likewise LoadSpriteStart has to store the resting
 * scales before the first pick changes them. Subclasses change the pass through the table and the
 * virtual steps.
 */
#include "drag/DragBase.hpp"

#include "audio/Sound.hpp"
#include "audio/Sound_Win.hpp"
#include "audio/Vibration.hpp"
#include "drag/Hint_Level.hpp"
#include "engine/assets/Registry.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Collider.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Device.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/GameCtr.hpp"
#include "ui/PlayUI.hpp"
#include "ui/Popup_Mng.hpp"

#include <algorithm>
#include <cmath>

namespace Ovrin::GameMng::DragManager {

using Ovrin::GameMng::GameCtr::Popup::Popup_Mng;
using Ovrin::Script_Level::Hint_Level;

void DragBase::onFrame() {
    // A blocked frame skips the whole pass, AfterPass included, so a held piece stays selected and
    // stays where it is.
    if (Popup_Mng::LevelInputBlocked()) return;
    if (eng::Input::pointerWentDown()) CheckMouseDown();
    // Called every frame, since it also moves the held pieces; coming after the pick, it moves a
    // new one in the same frame.
    CheckMouseUp();
}

glm::vec2 DragBase::TouchWorld() {
    const eng::Camera* cam = eng::Camera::main();
    if (!cam) return {0.0f, 0.0f};
    return glm::vec2(cam->screenToWorld(eng::Input::pointerPosition()));
}

eng::Node* DragBase::HitNode() const {
    eng::BoxCollider2D* hit = eng::Physics2D::pointHit(scene(), TouchWorld());
    return hit ? &hit->node() : nullptr;
}

void DragBase::SetSprite(eng::Node& to, const eng::Ref<eng::Node>& from) {
    auto* dst = to.getComponent<eng::SpriteRenderer>();
    auto* src = from ? from->getComponent<eng::SpriteRenderer>() : nullptr;
    if (dst && src) dst->sprite = src->sprite;
}

void DragBase::ReturnPiece(Objects& p) {
    if (!p.obj) return;
    p.obj->transform().setPosition(p.IninitStartPos);
    SetSprite(*p.obj, p.spriteObj);
    // The resting scale is the one LoadSpriteStart copied into spriteObj; without spriteObj the
    // piece keeps its dragging scale.
    if (p.spriteObj) p.obj->transform().setLocalScale(p.spriteObj->transform().localScale());
}

// The result points into Puzzles, so it goes stale if the vector grows or shrinks. A negative
// index is reported just like one that is too large.
DragBase::Objects* DragBase::Piece(int k) {
    if (k >= 0 && k < static_cast<int>(Puzzles.size())) return &Puzzles[static_cast<std::size_t>(k)];
    if (std::find(missingReported_.begin(), missingReported_.end(), k) == missingReported_.end()) {
        missingReported_.push_back(k);
        eng::log("level script addresses piece " + std::to_string(k) + " but the level has " +
                 std::to_string(Puzzles.size()) + " pieces; that step is skipped");
    }
    return nullptr;
}

// Compares the nodes, not the records, so two records sharing one object match each other, and a
// record without an object matches nothing.
bool DragBase::IsPiece(const Objects& p, int k) {
    const Objects* other = Piece(k);
    return other && p.obj && other->obj == p.obj;
}

void DragBase::ViewCorners(glm::vec2& lowerLeft, glm::vec2& upperRight) {
    const eng::Camera* cam = eng::Camera::main();
    if (!cam) {
        // With no camera, assume a view 5.625 by 10 units centred on the origin.
        lowerLeft = {-2.8125f, -5.0f};
        upperRight = {2.8125f, 5.0f};
        return;
    }
    lowerLeft = glm::vec2(cam->screenToWorld({0.0f, 0.0f}));
    upperRight = glm::vec2(cam->screenToWorld({static_cast<float>(cam->pixelWidth()), static_cast<float>(cam->pixelHeight())}));
}

void DragBase::LayoutRow(bool setHeight, float y, int leftInPlace) {
    const bool leaving = leftInPlace >= 0 && leftInPlace < static_cast<int>(Puzzles.size());
    const std::size_t slots = Puzzles.size() - (leaving ? 1 : 0);
    // Guards the division below against a level with no pieces, or whose only piece stays in
    // place.
    if (slots == 0) return;
    glm::vec2 a, b;
    ViewCorners(a, b);
    // Three pieces in a view from -2.8125 to 2.8125 get slots 1.875 wide, with centres at -1.875,
    // 0 and 1.875.
    const float c = (b.x - a.x) / static_cast<float>(slots);
    posCam = a.x + c * 0.5f;
    for (auto& p : Puzzles) {
        // Skipped before posCam advances, so the pieces after it close up the gap.
        if (leaving && IsPiece(p, leftInPlace)) continue; // it keeps the place the template gave it
        if (p.obj) {
            const float py = setHeight ? y : p.obj->transform().position().y;
            p.obj->transform().setPosition(glm::vec2(posCam, py));
        }
        // Outside the object check: a record without an object still uses up its slot.
        posCam += c;
    }
}

void DragBase::loadPosStart() {
    for (auto& p : Puzzles)
        if (p.obj) p.IninitStartPos = glm::vec2(p.obj->transform().position());
}

void DragBase::PickPieces(const glm::vec3& scale, const std::function<void(Objects&, glm::vec2)>& grab) {
    const glm::vec2 pt = TouchWorld();
    eng::Node* hit = HitNode();
    if (!hit) return;
    // Every piece of that name, with no early exit: two of one name are both picked.
    for (auto& p : Puzzles) {
        if (!p.obj || p.obj->name() != hit->name()) continue;
        // Only the look changes here; ReturnPiece restores it from spriteObj.
        SetSprite(*p.obj, p.spriteTemp);
        p.obj->transform().setLocalScale(scale);
        p.selected = true;
        grab(p, pt - glm::vec2(p.obj->transform().position()));
    }
}

std::optional<glm::vec2> DragBase::DropPoint(int k) const {
    if (k < 0 || k >= static_cast<int>(Puzzles.size())) return std::nullopt;
    const Objects& p = Puzzles[static_cast<std::size_t>(k)];
    if (!p.objTarget) return std::nullopt;
    const glm::vec2 hold = p.selected ? glm::vec2(p.posStartX, p.posStartY) : GrabAtCentre(k);
    // CheckMouseUp puts a piece at touch - hold + follow; this solves that for the touch. Target
    // (1, 2), hold (0.5, 0) and follow (0.3, 0.3) give (1.2, 1.7).
    return glm::vec2(p.objTarget->transform().position()) + hold - FollowOffset();
}

bool DropTolerance::lands(float dx, float dy) const {
    // The axes are tested apart, so the landing zone is a square: with reach 0.5 a drop off by
    // (0.5, -0.5) lands, though it is about 0.71 away.
    return static_cast<double>(std::fabs(dx)) <= reach && static_cast<double>(std::fabs(dy)) <= reach;
}

// A touch on the centre makes touch minus piece zero, which leaves only the table's adjustment as
// the hold.
glm::vec2 DragBase::GrabAtCentre(int k) const {
    const DragTable& t = Table();
    if (!t.grabPerPiece) return t.grabAll;
    if (k >= 0 && k < static_cast<int>(t.grab.size())) return t.grab[static_cast<std::size_t>(k)];
    // Higher pieces keep their record's hold.
    if (k >= 0 && k < static_cast<int>(Puzzles.size())) {
        const Objects& p = Puzzles[static_cast<std::size_t>(k)];
        return {p.posStartX, p.posStartY};
    }
    return {0.0f, 0.0f};
}

void DragBase::CheckMouseDown() {
    PickPieces(PickScale(), [this](Objects& p, glm::vec2 d) {
        const DragTable& t = Table();
        if (!t.grabPerPiece) {
            // For a piece at x 1.0 touched at 1.2 with grabAll.x 0.5, the hold is 0.7; with follow
            // 0.3 the piece then sits at 1.2 - 0.7 + 0.3 = 0.8.
            p.posStartX = d.x + t.grabAll.x;
            p.posStartY = d.y + t.grabAll.y;
            return;
        }
        // In a level with fewer pieces than grab entries, IsPiece asks for the absent ones too,
        // and Piece logs each of those indices once.
        for (int k = 0; k < static_cast<int>(t.grab.size()); ++k) // each identity test on its own
            if (IsPiece(p, k)) {
                p.posStartX = d.x + t.grab[static_cast<std::size_t>(k)].x;
                p.posStartY = d.y + t.grab[static_cast<std::size_t>(k)].y;
            }
    });
}

void DragBase::CheckMouseUp() {
    const bool released = eng::Input::pointerReleased();
    const glm::vec2 follow = FollowOffset();
    for (std::size_t i = 0; i < Puzzles.size(); ++i) {
        Objects& p = Puzzles[i];
        if (!p.obj) continue;
        if (p.selected) {
            const glm::vec2 q = TouchWorld();
            p.obj->transform().setPosition(glm::vec2(q.x - p.posStartX + follow.x, q.y - p.posStartY + follow.y));
        }
        // From here on the release settles every piece that has an object, held or not, by where
        // it lies now.
        if (!released) continue;
        // A piece already placed goes home instead of through Place, which would count it a second
        // time.
        if (p.istrue) {
            Return(p, static_cast<int>(i));
        } else {
            if (p.objTarget) p.posTarget = glm::vec2(p.objTarget->transform().position());
            p.objDrag = glm::vec2(p.obj->transform().position());
            if (p.objTarget && WithinTolerance(p.objDrag.x - p.posTarget.x, p.objDrag.y - p.posTarget.y))
                Place(p, static_cast<int>(i));
            else
                Return(p, static_cast<int>(i));
        }
        // Cleared last, so overrides of Place and Return can still see whether the piece was held.
        p.selected = false;
    }
    AfterPass();
}

// Needs p.obj to be set, as CheckMouseUp makes sure before it calls Place.
void DragBase::ShowPlaced(Objects& p, int) {
    if (p.objTarget) p.objTarget->setActive(true);
    p.obj->setActive(false);
    p.istrue = true;
}

void DragBase::Place(Objects& p, int k) {
    ShowPlaced(p, k);
    ++ValueCorrect;
    PlacementLog(p, k);
}

void DragBase::PlacementLog(Objects&, int) { eng::log("Dung VI TRI"); }

void DragBase::ScreenCam() {
    const DragTable& t = Table();
    glm::vec2 a, b;
    ViewCorners(a, b);
    // A quarter of the view's height up from its bottom edge.
    const float quarter = b.y + (b.y - a.y) * -0.25f * 3.0f;
    // In a view from y -5 to 5 the quarter height is 5 - 7.5 = -2.5. rowLowered is added to it, so
    // -0.5 lowers the row to -3.
    switch (t.row) {
    case DragTable::Row::KeptHeight: LayoutRow(false, 0.0f); break;
    case DragTable::Row::QuarterRow: LayoutRow(true, quarter); break;
    case DragTable::Row::QuarterRowLowered: LayoutRow(true, quarter + t.rowLowered); break;
    case DragTable::Row::KeptHeightLeavingOne: LayoutRowLeavingOne(t.rowLeftInPlace); break;
    }
}

void DragBase::LayoutRowLeavingOne(int left) {
    // One slot fewer than pieces: with a single piece there is no row to cut.
    if (Puzzles.size() < 2) {
        eng::log("a row that leaves one piece in place needs two pieces, the level has " +
                 std::to_string(Puzzles.size()) + "; the row is left as the template put it");
        return;
    }
    LayoutRow(false, 0.0f, left);
}

// Uses spriteObj as the store for each piece's resting scale. Called after a pick, it would store
// the dragging scale instead.
void DragBase::LoadSpriteStart() {
    for (auto& p : Puzzles)
        if (p.spriteObj && p.obj) p.spriteObj->transform().setLocalScale(p.obj->transform().localScale());
}

void DragBase::LevelComplete() {
    // Nothing below resets the count, so a further call after the win raises _index again; callers
    // must stop once the level is won.
    if (ValueCorrect < curValueCorrect) return;
    namespace gc = Ovrin::GameMng::GameCtr;
    namespace ui = Ovrin::GameMng::GameUICtr::PlayUIMng;
    if (gc::GameCtr::instance) gc::GameCtr::instance->_index += 1;
    if (ui::PlayUI::instance) ui::PlayUI::instance->ShowWinWidgets();
    eng::log("================== Win ======================");
}

// Turns on every hint box whatever its isBoxCollider flag says, unlike Hint_Level::CheckCollider.
void DragBase::OnCollider() {
    if (!Hint_Level::instance) return;
    for (auto& c : Hint_Level::instance->obj_collider)
        if (c.box) c.box->setEnabled(true);
}

void DragBase::vibration() {
    namespace sm = Ovrin::GameMng::GameUICtr::SoundMng;
    eng::log("=============Vibration=================");
    // The flag works as a mute: the device vibrates only while isVibration is false, and not at
    // all without a Vibration instance.
    if (sm::Vibration::instanceVibra && !sm::Vibration::instanceVibra->isVibration) eng::Device::vibrate();
}

void DragBase::SoundWin() {
    namespace sm = Ovrin::GameMng::GameUICtr::SoundMng;
    if (!Sound_Win::SoundWin) return;
    // Without a Sound instance the win sound plays unmuted.
    const bool muted = sm::Sound::instanceSound ? sm::Sound::instanceSound->isMutedSound : false;
    Sound_Win::SoundWin->PlaySoundWin(muted);
}

// IninitStartPos, posTarget and objDrag are not template fields: loadPosStart and CheckMouseUp
// fill them at run time.
void DragBase::Objects::describe(eng::RecordType<Objects>& r) {
    r.field("obj", &Objects::obj)
        .field("objTarget", &Objects::objTarget)
        .field("spriteObj", &Objects::spriteObj)
        .field("spriteTemp", &Objects::spriteTemp)
        .field("selected", &Objects::selected)
        .field("posStartX", &Objects::posStartX)
        .field("posStartY", &Objects::posStartY)
        .field("istrue", &Objects::istrue);
}

void DragBase::describe(eng::ComponentType<DragBase>& t) {
    t.field("Puzzles", &DragBase::Puzzles)
        .field("curValueCorrect", &DragBase::curValueCorrect)
        .field("ScaleX", &DragBase::ScaleX)
        .field("ScaleY", &DragBase::ScaleY);
}

} // namespace Ovrin::GameMng::DragManager
