#pragma once
// Every node and component is an Object with a generational id, so that a
// Ref<T> can tell a live target from a removed one even after its slot is reused.
#include <cstdint>

namespace eng {

struct ObjectId {
    std::uint32_t index = 0; // 0 is never a live object
    std::uint32_t generation = 0;
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    Object(Object&&) = delete;
    Object& operator=(Object&&) = delete;

    ObjectId objectId() const { return id_; }

private:
    ObjectId id_;
};

namespace detail {
// The live object with this id, or nullptr once it has been removed.
Object* lookupObject(ObjectId id);
// Number of live objects; tests use it to prove nothing is left behind.
std::uint32_t liveObjectCount();
} // namespace detail

} // namespace eng
