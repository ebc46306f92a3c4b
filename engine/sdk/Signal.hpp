#pragma once
// A list of subscribers to an outside service's event.
#include <functional>
#include <utility>
#include <vector>

namespace eng::sdk {

template <class... Args> class Signal {
public:
    using Fn = std::function<void(Args...)>;
    int subscribe(Fn fn) {
        subs_.push_back({++next_, std::move(fn)});
        return next_;
    }
    void unsubscribe(int id) { std::erase_if(subs_, [id](const auto& s) { return s.first == id; }); }
    std::size_t count() const { return subs_.size(); }
    void emit(const Args&... args) const {
        const auto copy = subs_; // a handler may unsubscribe
        for (const auto& s : copy) s.second(args...);
    }

private:
    std::vector<std::pair<int, Fn>> subs_;
    int next_ = 0;
};

} // namespace eng::sdk
