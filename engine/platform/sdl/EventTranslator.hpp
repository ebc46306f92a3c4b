#pragma once
// SDL events -> this frame's pointer, typed text and app-state changes.
// Mouse and touch are one primary pointer: mouse events SDL makes from touches and
// touches it makes from the mouse are dropped, a drag follows the finger (or mouse)
// that began it, and focus loss or going to the background ends a drag like a release.
#include "engine/input/Input.hpp"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>

namespace eng::sdl {

// What arrived besides the pointer since the last take.
struct FrameEvents {
    std::string typed;
    int backspaces = 0;
    int consoleToggles = 0; // F1 or `
    int backPresses = 0;    // Escape, or a phone's Back key
    bool quit = false;
    bool activity = false; // pointer, keyboard or text: the frame is not idle
    bool redraw = false;   // window exposed or resized
    bool lowMemory = false; // the system asks for memory back (a phone about to stop apps)
};

class EventTranslator {
public:
    // Window size in SDL's window coordinates and the drawable size in real pixels
    // (they differ on high-DPI screens); pointer positions come out in pixels, y up.
    void setViewSize(int windowW, int windowH, int pixelW, int pixelH);
    void handle(const SDL_Event& e);

    PointerFrame takePointer() { return tracker_.take(); }
    FrameEvents takeEvents();
    // Scripted input goes through the same tracker.
    PointerTracker& tracker() { return tracker_; }

    // Minimised or in the background; the listener hears each change once.
    bool suspended() const { return suspended_; }
    void setSuspendListener(std::function<void(bool suspended)> listener) { onSuspend_ = std::move(listener); }

private:
    enum class Owner { None, Mouse, Finger };
    glm::vec2 fromWindow(int x, int y) const;
    glm::vec2 fromTouch(float x, float y) const;
    void cancelDrag();
    void setSuspended(bool s);

    PointerTracker tracker_;
    FrameEvents events_;
    Owner owner_ = Owner::None;
    SDL_FingerID finger_ = 0;
    int windowW_ = 1, windowH_ = 1, pixelW_ = 1, pixelH_ = 1;
    bool suspended_ = false;
    bool dropGraveText_ = false;
    std::function<void(bool)> onSuspend_;
};

} // namespace eng::sdl
