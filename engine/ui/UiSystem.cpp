/*
 * Runs the interface once per frame and turns it into draw items. run() lays out the canvases,
 * routes the pointer to buttons and fields, then feeds typed text to the focused field;
 * contribute() walks the same canvases in the same order to emit images, texts and carets. Hit
 * testing relies on that shared order to find the topmost image. pressed_ and focused_ are
 * references that outlive a single frame, so they are looked up again after steps that can run
 * handlers.
 */
#include "engine/ui/UiSystem.hpp"

#include "engine/core/Node.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextMeasure.hpp"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Visits a canvas's live nodes in hierarchy order; `post` runs after a node's children.
// A canvas further down is its own pass and is skipped here.
template <class Pre, class Post> void walk(Node& n, const Node& root, Pre& pre, Post& post) {
    // An inactive or dying node hides its whole subtree, as its children are not visited.
    if (!n.activeSelf() || n.pendingDestroy()) return;
    // The root carries a Canvas itself, so it is exempt from this test.
    if (&n != &root && n.getComponent<Canvas>()) return;
    pre(n);
    for (const auto& c : n.children())
        walk(*c, root, pre, post);
    post(n);
}

template <class Pre> void walk(Node& root, Pre&& pre) {
    auto none = [](Node&) {};
    walk(root, root, pre, none);
}

// Sibling indices from the top of the tree down to the node. Compared as vectors they give
// hierarchy order: {0, 2} comes before its child {0, 2, 1}, which comes before {0, 3}.
std::vector<int> treePath(const Node& n) {
    std::vector<int> path;
    for (const Node* p = &n; p; p = p->parent())
        path.push_back(p->siblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

// The xy part of a node's world matrix as a 2D affine map.
glm::mat3 world2D(const Node& n) {
    const glm::mat4 m = n.transform().localToWorld();
    // The columns are the images of the x and y axes and the translation; depth is dropped.
    return glm::mat3(glm::vec3(m[0].x, m[0].y, 0.0f), glm::vec3(m[1].x, m[1].y, 0.0f),
                     glm::vec3(m[3].x, m[3].y, 1.0f));
}

// Maps the unit quad (-0.5..0.5) onto a local rect, scaled about its centre.
glm::mat3 quadFor(const UiRect& r, float scale = 1.0f) {
    glm::mat3 m(1.0f);
    m[0][0] = r.size.x * scale;
    m[1][1] = r.size.y * scale;
    // For a rect from (0, 0) with size 100x40, the quad corner (0.5, 0.5) maps to (50 + 50, 20 +
    // 20), the upper right corner.
    m[2] = glm::vec3(r.center(), 1.0f);
    return m;
}

bool containsScreenPoint(const Node& n, const UiRect& r, const glm::vec2& p) {
    const glm::mat3 m = world2D(n);
    const float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    // A widget scaled to nothing (a pop-in that has not started) covers no point.
    if (!(std::fabs(det) > 1e-12f)) return false;
    // Taking the point into local space lets the plain rect test work for rotated and scaled
    // widgets.
    const glm::vec3 local = glm::inverse(m) * glm::vec3(p, 1.0f);
    return r.contains(glm::vec2(local));
}

Color tinted(Color c, const Color& t) {
    c.r *= t.r;
    c.g *= t.g;
    c.b *= t.b;
    c.a *= t.a;
    return c;
}

float clamp01(float v) {
    // std::clamp would pass a NaN through; here it becomes 0, which the emitters treat as
    // invisible.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

Button* liveButton(const Node& n) {
    auto* b = n.getComponent<Button>();
    return b && b->isLive() ? b : nullptr;
}

void emitImage(const Image& img, int layer, std::vector<DrawItem>& out) {
    const Node& n = img.node();
    if (!n.getComponent<RectTransform>()) return;
    const UiRect r = img.drawRect();
    if (r.size.x == 0.0f || r.size.y == 0.0f) return;
    Color c = img.color;
    float scale = 1.0f;
    if (const Button* b = liveButton(n)) {
        if (!b->interactable) {
            c = tinted(c, b->disabledTint);
        } else if (b->showsPressed()) {
            c = tinted(c, b->pressedTint);
            // The scale goes into the drawn quad alone. raycast() uses the unscaled rect, so a
            // shrinking button does not slip out from under the pointer at its edge.
            scale = b->pressedScale;
        }
    }
    c.a = clamp01(c.a);
    if (c.a <= 0.0f) return;
    DrawItem item;
    item.kind = img.sprite ? DrawItem::Kind::Sprite : DrawItem::Kind::Rect;
    item.space = DrawItem::Space::Screen;
    item.sprite = img.sprite;
    item.transform = world2D(n) * quadFor(r, scale);
    item.color = c;
    item.layer = layer;
    item.source = &img;
    out.push_back(std::move(item));
}

void emitText(const Text& t, int layer, std::vector<DrawItem>& out) {
    const auto* rt = t.node().getComponent<RectTransform>();
    if (!rt || t.text.empty()) return;
    Color c = t.color;
    c.a = clamp01(c.a);
    if (c.a <= 0.0f) return;
    const UiRect r = rt->rect();
    const glm::mat3 w = world2D(t.node());
    // Pixels per local unit along each axis: the canvas scale and any scaling between.
    const glm::vec2 axis(glm::length(glm::vec2(w[0])), glm::length(glm::vec2(w[1])));
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.space = DrawItem::Space::Screen;
    // Placement only (centre and turn): size reaches the front end as fontSize and boxSize.
    glm::mat3 place(1.0f);
    // An axis scaled to zero keeps its identity column, which avoids a division by zero.
    if (axis.x > 0.0f) place[0] = w[0] / axis.x;
    if (axis.y > 0.0f) place[1] = w[1] / axis.y;
    place[2] = w * glm::vec3(r.center(), 1.0f);
    item.transform = place;
    item.color = c;
    item.text = t.text;
    item.font = t.font;
    // Under a canvas scale of 2, a font size of 32 becomes 64 and a 100x50 box becomes 200x100.
    item.fontSize = t.fontSize * axis.y;
    item.align = Text::alignSign(t.alignment);
    item.boxSize = r.size * axis;
    item.layer = layer;
    item.source = &t;
    out.push_back(std::move(item));
}

void emitCaret(const InputField& f, int layer, std::vector<DrawItem>& out) {
    const Text* t = f.shownText();
    if (!t) return;
    const auto* rt = t->node().getComponent<RectTransform>();
    if (!rt) return;
    Color c = f.caretColor;
    c.a = clamp01(c.a);
    if (c.a <= 0.0f) return;
    const UiRect r = rt->rect();
    // Capped at the rect's width, so text that is too long leaves the caret at the edge.
    const float width = std::min(TextMeasure::width(t->font, t->fontSize, f.text), r.size.x);
    float x = r.min.x + width; // just after the last character
    // Centred text reaches half its width past the centre: 80 units of text around 0 put the caret
    // at 40.
    if (t->alignment == TextAlign::Center) x = r.center().x + 0.5f * width;
    if (t->alignment == TextAlign::Right) x = r.max().x;
    // The caret is a little taller than the font, 38.4 units for size 32, but no taller than the
    // rect.
    const float h = std::min(r.size.y, 1.2f * t->fontSize);
    const UiRect caret{{x, r.center().y - 0.5f * h}, {f.caretWidth, h}};
    DrawItem item;
    item.kind = DrawItem::Kind::Rect;
    item.space = DrawItem::Space::Screen;
    item.transform = world2D(t->node()) * quadFor(caret);
    item.color = c;
    item.layer = layer;
    item.source = &f;
    out.push_back(std::move(item));
}

bool liveNode(const Node& n) {
    return n.activeInHierarchy() && !n.pendingDestroy();
}

} // namespace

void UiSystem::addCanvas(Canvas& canvas) {
    // Drop references to destroyed canvases before the duplicate test, so the list does not grow
    // as canvases come and go.
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    const Ref<Canvas> ref(&canvas);
    if (std::find(canvases_.begin(), canvases_.end(), ref) == canvases_.end()) canvases_.push_back(ref);
}

std::vector<Canvas*> UiSystem::canvasesInOrder() const {
    struct Entry {
        Canvas* canvas;
        std::vector<int> path;
    };
    std::vector<Entry> live;
    for (const auto& r : canvases_)
        if (Canvas* c = r.get(); c && c->isLive() && !c->node().pendingDestroy())
            live.push_back({c, treePath(c->node())});
    // A lower sortingOrder comes first and is drawn first; canvases with equal values follow the
    // hierarchy.
    std::stable_sort(live.begin(), live.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.path < b.path;
    });
    std::vector<Canvas*> out;
    out.reserve(live.size());
    for (const auto& e : live)
        out.push_back(e.canvas);
    return out;
}

void UiSystem::layout() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    for (Canvas* canvas : canvasesInOrder()) {
        canvas->applyScreen();
        walk(canvas->node(), [](Node& n) {
            for (const auto& c : n.components()) {
                if (!c->isLive()) continue;
                if (auto* rt = Node::as<RectTransform>(c.get()))
                    rt->sync();
                else if (auto* f = Node::as<InputField>(c.get()))
                    f->refreshDisplay();
            }
        });
    }
}

Image* UiSystem::raycast(const glm::vec2& p) const {
    Image* best = nullptr;
    // Draw order, keeping the last hit: whatever is drawn on top takes the pointer.
    for (Canvas* canvas : canvasesInOrder())
        walk(canvas->node(), [&](Node& n) {
            const auto* rt = n.getComponent<RectTransform>();
            if (!rt) return;
            for (const auto& c : n.components()) {
                auto* img = Node::as<Image>(c.get());
                // The whole rect takes the hit, not drawRect(), so the empty bands left by
                // preserveAspect block the pointer too.
                if (img && img->isLive() && img->raycastTarget && containsScreenPoint(n, rt->rect(), p))
                    best = img;
            }
        });
    return best;
}

std::optional<glm::vec2> UiSystem::screenCenterOf(const Node& node) {
    const auto* rt = node.getComponent<RectTransform>();
    if (!rt && !node.getComponent<Canvas>()) return std::nullopt;
    // A world position counts as pixels only at or below a canvas, so a node without one has no
    // screen centre.
    for (const Node* n = &node; n; n = n->parent()) {
        if (!n->getComponent<Canvas>()) continue;
        if (!rt) return glm::vec2(node.transform().position());
        return glm::vec2(rt->worldCenter());
    }
    return std::nullopt;
}

UiSystem::Handler UiSystem::handlerAt(const glm::vec2& p) const {
    Image* img = raycast(p);
    if (!img) return {};
    // Hits bubble up to the nearest button or field; a bare image just blocks.
    for (const Node* n = &img->node(); n; n = n->parent()) {
        // A button wins over a field on the same node. A button that is not interactable is still
        // returned, so the press does not pass through to something above it.
        if (auto* b = n->getComponent<Button>(); b && b->isLive()) return {b, nullptr};
        if (auto* f = n->getComponent<InputField>(); f && f->isLive()) return {nullptr, f};
        // The search ends at the nearest canvas, so a hit in a nested canvas does not reach a
        // button that contains it.
        if (n->getComponent<Canvas>()) break;
    }
    return {};
}

void UiSystem::setFocus(InputField* field) {
    InputField* old = focused_.get();
    if (old == field) return;
    focused_ = Ref<InputField>(field);
    if (field) field->setFocused(true);
    // Comes last because it runs the old field's onEndEdit handlers. By then focused_ and the new
    // field are up to date, and nothing here is touched after a handler that may remove fields or
    // move the focus.
    if (old) old->setFocused(false);
}

void UiSystem::pointerDown(const glm::vec2& at) {
    const Handler h = handlerAt(at);
    const Ref<Button> hit(h.button); // an onEndEdit handler below may remove it
    if (h.field && h.field->interactable)
        setFocus(h.field);
    else if (focused_)
        setFocus(nullptr);
    // A press still pending from before is dropped without a click.
    if (Button* old = pressed_.get()) old->pressed_ = old->hovered_ = false;
    pressed_.reset();
    // Looked up again through the reference, as the focus change above may have removed or
    // disabled the button.
    if (Button* b = hit.get(); b && b->isLive() && b->interactable) {
        pressed_ = hit;
        b->pressed_ = b->hovered_ = true;
    }
}

void UiSystem::pointerUp(const glm::vec2& at) {
    Button* b = pressed_.get();
    // Cleared before any handler runs, so that a press is used up by one release whatever the
    // outcome.
    pressed_.reset();
    if (!b) return;
    // Cleared meanwhile when the button stopped being live, even if it is back by now.
    const bool held = b->pressed_;
    b->pressed_ = b->hovered_ = false;
    if (!held || !b->isLive() || !b->interactable || !liveNode(b->node())) return;
    if (handlerAt(at).button != b) return; // released somewhere else: no click
    // Run from a copy: a handler may remove the button, and its event with it.
    const Event click = b->onClick;
    click.invoke();
}

void UiSystem::run(Scene&) {
    // Layout comes first so that hit tests see this frame's positions and not those of the last
    // one.
    layout();
    if (InputField* f = focused_.get(); f && !(f->isLive() && liveNode(f->node()))) setFocus(nullptr);

    const PointerFrame p = Input::pointer();
    // Taken before the pointer handlers run: a click that closes a panel still counts as over the
    // interface in this frame.
    pointerOverUi_ = raycast(p.position) != nullptr;
    if (p.wentDown && p.released && p.held) {
        // The last press ended and a new one began within this frame.
        pointerUp(p.position);
        pointerDown(p.position);
    } else {
        // Down goes before up, so a quick tap that starts and ends within one frame still clicks.
        if (p.wentDown) pointerDown(p.position);
        if (p.released) pointerUp(p.position);
    }
    // Leaving the button clears hovered_ but not pressed_, so coming back and releasing there
    // still clicks.
    if (Button* b = pressed_.get(); b && b->pressed_) b->hovered_ = handlerAt(p.position).button == b;

    // Fetched again because the pointer handlers above may have moved the focus or removed the
    // field.
    if (InputField* f = focused_.get(); f && f->isLive() && f->interactable) {
        // Backspaces apply before the typed text: "ab" with one backspace and a typed "c" becomes
        // "ac".
        bool changed = f->erase(Input::backspaces());
        // type() stands on the left of || so that it runs even when erase() already changed the
        // text.
        changed = f->type(Input::typedText()) || changed;
        f->caretClock_ += Time::unscaledDelta();
        if (changed) {
            // The display is refreshed before the event, so a handler finds the Text component up
            // to date. Erasing and typing in one frame raise a single event, and the field is not
            // used after it.
            f->refreshDisplay();
            const Event e = f->onValueChanged;
            e.invoke();
        }
    }
}

void UiSystem::contribute(Scene&, DrawList& list) {
    for (Canvas* canvas : canvasesInOrder()) {
        const int layer = canvas->sortingOrder;
        auto pre = [&](Node& n) {
            // Components on one node are emitted in their stored order, which raycast() follows
            // too, so the later of two images is the one that gets hit.
            for (const auto& c : n.components()) {
                if (!c->isLive()) continue;
                if (const auto* img = Node::as<const Image>(c.get()))
                    emitImage(*img, layer, list.items);
                else if (const auto* t = Node::as<const Text>(c.get()))
                    emitText(*t, layer, list.items);
            }
        };
        // The caret goes over the field's whole subtree, text included.
        auto post = [&](Node& n) {
            for (const auto& c : n.components())
                if (const auto* f = Node::as<const InputField>(c.get()); f && f->caretVisible())
                    emitCaret(*f, layer, list.items);
        };
        walk(canvas->node(), canvas->node(), pre, post);
    }
}

} // namespace eng
