#pragma once
// The application going to the background and coming back, for components that must
// tell an outside service (the advertisement network wants to know).
#include <functional>
#include <utility>
#include <vector>

namespace eng {

class Lifecycle {
public:
    using Listener = std::function<void(bool paused)>;
    static int addPauseListener(Listener fn) {
        auto& s = state();
        s.listeners.emplace_back(++s.next, std::move(fn));
        return s.next;
    }
    static void removePauseListener(int id) {
        std::erase_if(state().listeners, [id](const auto& l) { return l.first == id; });
    }
    static bool paused() { return state().paused; }
    // The front end calls it when the app is sent away and when it is back.
    static void setPaused(bool paused) {
        auto& s = state();
        if (s.paused == paused) return;
        s.paused = paused;
        const auto copy = s.listeners; // a listener may remove itself
        for (const auto& l : copy) l.second(paused);
    }

private:
    struct State {
        std::vector<std::pair<int, Listener>> listeners;
        int next = 0;
        bool paused = false;
    };
    static State& state() {
        static State s;
        return s;
    }
};

} // namespace eng
