#pragma once
// Ref<T>: the only way to keep a node or component beyond a call. A weak handle
// that reads false once its target has really been removed from the scene.
#include "engine/core/Contract.hpp"
#include "engine/core/Object.hpp"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace eng {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->objectId() : ObjectId{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class D>
        requires std::is_convertible_v<U*, T*>
    Ref(const std::unique_ptr<U, D>& owned) : Ref(owned.get()) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    // The target, or nullptr when it is gone.
    T* get() const { return static_cast<T*>(detail::lookupObject(id_)); }
    // Reaching through a Ref whose target is gone (or that never had one) is a fault: checked in
    // debug builds. Test first (`if (ref)`), or use get() where null is an answer.
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    explicit operator bool() const { return get() != nullptr; }

    // Same target (both gone counts as equal only for the same id).
    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

    void reset() { id_ = {}; }
    ObjectId id() const { return id_; }

    template <class U> Ref<U> as() const { return Ref<U>(dynamic_cast<U*>(get())); }

private:
    T* checked() const {
        T* t = get();
        ENG_CONTRACT(t || id_ == ObjectId{}, "a Ref used after its target was removed");
        ENG_CONTRACT(t, "an empty Ref used");
        return t;
    }

    ObjectId id_{};
};

} // namespace eng
