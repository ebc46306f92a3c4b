#pragma once
// A click or other event: handlers bound in a template by name ("@node#Type.method")
// plus listeners added and removed by code. Bound handlers whose component is gone
// are skipped.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Event {
public:
    using Listener = std::function<void()>;

    // Returns an id for removeListener.
    int addListener(Listener fn) {
        listeners_.push_back({++nextId_, std::move(fn)});
        return nextId_;
    }
    void removeListener(int id) { std::erase_if(listeners_, [id](const auto& l) { return l.id == id; }); }
    void removeAllListeners() { listeners_.clear(); }

    // A handler bound by name in a template; `call` runs the method on the target.
    void addBound(Ref<Component> target, std::string name, std::function<void(Component&)> call) {
        bound_.push_back({target, std::move(name), std::move(call)});
    }
    const std::vector<std::string> boundNames() const {
        std::vector<std::string> out;
        for (const auto& b : bound_) out.push_back(b.name);
        return out;
    }

    // Bound handlers first (in template order), then listeners (in the order added).
    // Both lists are copied first: a handler may remove the event's owner at once.
    void invoke() const {
        const auto bound = bound_;
        const auto listeners = listeners_;
        for (const auto& b : bound)
            if (Component* c = b.target.get()) b.call(*c);
        for (const auto& l : listeners) l.fn();
    }
    std::size_t listenerCount() const { return listeners_.size() + bound_.size(); }

private:
    struct Bound {
        Ref<Component> target;
        std::string name;
        std::function<void(Component&)> call;
    };
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Bound> bound_;
    std::vector<Entry> listeners_;
    int nextId_ = 0;
};

} // namespace eng
