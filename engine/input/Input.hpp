#pragma once
// This frame's primary pointer (mouse button 0 or the first finger) and typed text.
// The front end fills it before each frame step; the game only reads it.
#include <glm/glm.hpp>
#include <string>

namespace eng {

struct PointerFrame {
    bool wentDown = false; // pressed during this frame
    bool held = false;     // down at the end of this frame
    bool released = false; // released during this frame (also a cancelled drag)
    glm::vec2 position{0, 0}; // screen pixels, origin lower left, y up
};

class Input {
public:
    static bool pointerWentDown() { return frame_.wentDown; }
    static bool pointerHeld() { return frame_.held; }
    static bool pointerReleased() { return frame_.released; }
    static glm::vec2 pointerPosition() { return frame_.position; }
    static const PointerFrame& pointer() { return frame_; }
    // UTF-8 text typed this frame, and backspaces pressed.
    static const std::string& typedText() { return typed_; }
    static int backspaces() { return backspaces_; }
    // The Back key (a phone's Back, Escape on desktop) was pressed for this frame.
    static bool backPressed() { return backPresses_ > 0; }
    // A front end or a script reports a Back press; it belongs to the next frame set.
    static void pressBack() { ++pendingBack_; }

    static void setFrame(const PointerFrame& f, std::string typed = {}, int backspaces = 0) {
        frame_ = f;
        typed_ = std::move(typed);
        backspaces_ = backspaces;
        backPresses_ = pendingBack_;
        pendingBack_ = 0;
    }
    static void reset() {
        pendingBack_ = 0;
        setFrame(PointerFrame{});
    }

private:
    static inline PointerFrame frame_{};
    static inline std::string typed_{};
    static inline int backspaces_ = 0;
    static inline int backPresses_ = 0;
    static inline int pendingBack_ = 0;
};

// Turns raw press/move/release events of one frame into a PointerFrame, keeping the
// held state between frames. A press and release inside one frame yield both flags.
class PointerTracker {
public:
    void press(glm::vec2 pos) {
        if (held_) return; // a second finger or a synthesised press changes nothing
        held_ = true;
        next_.wentDown = true;
        next_.position = pos;
    }
    void move(glm::vec2 pos) {
        if (held_) next_.position = pos;
        else next_.position = pos; // hover still moves the pointer
    }
    void release(glm::vec2 pos) {
        if (!held_) return;
        held_ = false;
        next_.released = true;
        next_.position = pos;
    }
    // Focus lost or app backgrounded: a drag ends like a release.
    void cancel() {
        if (!held_) return;
        held_ = false;
        next_.released = true;
    }
    bool held() const { return held_; }
    // The frame to hand to Input; the flags start afresh for the next frame.
    PointerFrame take() {
        PointerFrame f = next_;
        f.held = held_;
        next_.wentDown = next_.released = false;
        return f;
    }

private:
    bool held_ = false;
    PointerFrame next_{};
};

} // namespace eng
