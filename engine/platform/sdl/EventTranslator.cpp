/*
 * Turns SDL events into pointer actions on tracker_ and into flags and counts in events_, which
 * pile up over calls of handle() until takeEvents() empties them. owner_ records which device
 * holds the drag: a press is accepted only when neither holds it, a release only from the holder.
 * Positions are converted with the sizes from setViewSize(), which start at 1 by 1, so it has to
 * be called before pointer events and again when the window changes. Suspension does not wait in
 * events_: the listener hears of it at once, from inside handle().
 */
#include "engine/platform/sdl/EventTranslator.hpp"

#include <utility>

namespace eng::sdl {

void EventTranslator::setViewSize(int windowW, int windowH, int pixelW, int pixelH) {
    // A size of zero or less becomes 1, so fromWindow() can divide by the window size.
    windowW_ = windowW > 0 ? windowW : 1;
    windowH_ = windowH > 0 ? windowH : 1;
    pixelW_ = pixelW > 0 ? pixelW : 1;
    pixelH_ = pixelH > 0 ? pixelH : 1;
}

glm::vec2 EventTranslator::fromWindow(int x, int y) const {
    // The centre of the window point, scaled to pixels, with the origin moved to the lower left.
    const float sx = static_cast<float>(pixelW_) / static_cast<float>(windowW_);
    const float sy = static_cast<float>(pixelH_) / static_cast<float>(windowH_);
    // With a 400 by 300 window on 800 by 600 pixels both scales are 2, so window point (10, 0)
    // gives (10.5 * 2, 600 - 0.5 * 2) = (21, 599).
    return {(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(pixelH_) - (static_cast<float>(y) + 0.5f) * sy};
}

glm::vec2 EventTranslator::fromTouch(float x, float y) const {
    // SDL gives touches as fractions of the window, so only the pixel size matters: (0.5, 0.25) on
    // 800 by 600 gives (400, 450).
    return {x * static_cast<float>(pixelW_), (1.0f - y) * static_cast<float>(pixelH_)};
}

void EventTranslator::cancelDrag() {
    tracker_.cancel();
    // With no owner, a button-up or finger-up that still follows is ignored by handle(), so the
    // cancelled drag is not released as well.
    owner_ = Owner::None;
}

void EventTranslator::setSuspended(bool s) {
    if (s == suspended_) return;
    // Stored before the call, so a listener that asks suspended() already gets the new state.
    suspended_ = s;
    if (onSuspend_) onSuspend_(s);
}

void EventTranslator::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
        events_.activity = true;
        if (owner_ != Owner::None) return;
        owner_ = Owner::Mouse;
        tracker_.press(fromWindow(e.button.x, e.button.y));
        return;
    case SDL_MOUSEMOTION:
        // With no button held the owner is None and the move still goes through, so the tracker
        // follows a hovering mouse.
        if (e.motion.which == SDL_TOUCH_MOUSEID || owner_ == Owner::Finger) return;
        events_.activity = true;
        tracker_.move(fromWindow(e.motion.x, e.motion.y));
        return;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
        events_.activity = true;
        if (owner_ != Owner::Mouse) return;
        owner_ = Owner::None;
        tracker_.release(fromWindow(e.button.x, e.button.y));
        return;
    case SDL_FINGERDOWN:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
        events_.activity = true;
        if (owner_ != Owner::None) return; // a second finger changes nothing
        owner_ = Owner::Finger;
        // Later motion and up events count only with this id, so other fingers can come and go
        // during the drag.
        finger_ = e.tfinger.fingerId;
        tracker_.press(fromTouch(e.tfinger.x, e.tfinger.y));
        return;
    case SDL_FINGERMOTION:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
        if (owner_ != Owner::Finger || e.tfinger.fingerId != finger_) return;
        events_.activity = true;
        tracker_.move(fromTouch(e.tfinger.x, e.tfinger.y));
        return;
    case SDL_FINGERUP:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
        if (owner_ != Owner::Finger || e.tfinger.fingerId != finger_) return;
        events_.activity = true;
        owner_ = Owner::None;
        tracker_.release(fromTouch(e.tfinger.x, e.tfinger.y));
        return;
    case SDL_KEYDOWN:
        events_.activity = true;
        if (e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE) {
            // Key repeats count here, so a held Backspace goes on deleting; the branches below
            // take only the first press.
            ++events_.backspaces;
        } else if (!e.key.repeat &&
                   (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)) {
            ++events_.backPresses;
        } else if (!e.key.repeat && (e.key.keysym.scancode == SDL_SCANCODE_F1 || e.key.keysym.scancode == SDL_SCANCODE_GRAVE)) {
            ++events_.consoleToggles;
            // Set for the grave key alone; F1 clears it, so a grave typed afterwards is kept as
            // text.
            dropGraveText_ = e.key.keysym.scancode == SDL_SCANCODE_GRAVE;
        }
        return;
    case SDL_TEXTINPUT:
        events_.activity = true;
        // The console key also types its character; it is not meant as text.
        if (dropGraveText_ && std::string_view(e.text.text) == "`") {
            dropGraveText_ = false;
            return;
        }
        // Other text ends the wait too: where that key types a different character, the character
        // is kept and a later grave is not swallowed.
        dropGraveText_ = false;
        events_.typed += e.text.text;
        return;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            cancelDrag();
            return;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // The drag is ended before the listener hears of the suspension.
            cancelDrag();
            setSuspended(true);
            return;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            setSuspended(false);
            events_.redraw = true;
            return;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            events_.redraw = true;
            return;
        default:
            return;
        }
    case SDL_APP_WILLENTERBACKGROUND:
        cancelDrag();
        setSuspended(true);
        return;
    case SDL_APP_LOWMEMORY:
        events_.lowMemory = true;
        return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The kept frame is gone with the textures: draw everything again.
        events_.redraw = true;
        return;
    case SDL_APP_DIDENTERFOREGROUND:
        setSuspended(false);
        events_.redraw = true;
        return;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        events_.quit = true;
        return;
    default:
        return;
    }
}

FrameEvents EventTranslator::takeEvents() { return std::exchange(events_, FrameEvents{}); }

} // namespace eng::sdl
