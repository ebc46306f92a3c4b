#pragma once
// This frame's primary pointer (mouse button 0 or the first finger) and typed text.
// The front end fills it before each frame step; the game only reads it.
#include <glm/glm.hpp>
#include <cstddef>
#include <string>
#include <vector>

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

// Raw presses, moves and releases -> one PointerFrame per frame step. A frame holds at most one
// press or one release, each at its own position: on a long frame (a slow phone, a loaded
// machine) a finger may lift and land again, or a drag start and end, before the game steps,
// and folded into one frame the drop would be judged where the next touch began (and the grab
// where the finger had moved to). What follows a press or a release waits for the next frame;
// moves in between fold into the latest.
class PointerTracker {
public:
    void press(glm::vec2 pos) {
        if (held_) return; // a second finger or a synthesised press changes nothing
        held_ = true;
        waiting_.push_back({Step::Press, pos});
    }
    void move(glm::vec2 pos) {
        // Held or hovering, the pointer moves.
        if (!waiting_.empty() && waiting_.back().kind == Step::Move) waiting_.back().position = pos;
        else waiting_.push_back({Step::Move, pos});
    }
    void release(glm::vec2 pos) {
        if (!held_) return;
        held_ = false;
        waiting_.push_back({Step::Release, pos});
    }
    // Focus lost or app backgrounded: a drag ends like a release, where the pointer was.
    void cancel() {
        if (!held_) return;
        held_ = false;
        waiting_.push_back({Step::Cancel, {}});
    }
    // Down as of the latest event (some of it may not have reached a frame yet).
    bool held() const { return held_; }
    // Events not yet handed to a frame: each further take() hands on at most one press or release.
    bool waiting() const { return !waiting_.empty(); }
    // The next frame to hand to Input.
    PointerFrame take() {
        PointerFrame f = shown_;
        f.wentDown = f.released = false;
        std::size_t used = 0;
        while (used < waiting_.size()) {
            const Step& s = waiting_[used++];
            if (s.kind != Step::Cancel) f.position = s.position;
            if (s.kind == Step::Press) {
                f.wentDown = f.held = true;
                break;
            }
            if (s.kind == Step::Release || s.kind == Step::Cancel) {
                f.released = true;
                f.held = false;
                break;
            }
        }
        waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(used));
        shown_ = f;
        return f;
    }

private:
    struct Step {
        enum Kind { Press, Move, Release, Cancel } kind;
        glm::vec2 position;
    };
    bool held_ = false;
    std::vector<Step> waiting_;
    PointerFrame shown_{}; // what the last take handed on: held and position carry over
};

} // namespace eng
