#pragma once
// Ref<T>: the only way to keep a node or component beyond a call. A weak handle
// that reads false once its target has really been removed from the scene.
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
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Same target (both gone counts as equal only for the same id).
    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

    void reset() { id_ = {}; }
    ObjectId id() const { return id_; }

    template <class U> Ref<U> as() const { return Ref<U>(dynamic_cast<U*>(get())); }

private:
    ObjectId id_{};
};

} // namespace eng
