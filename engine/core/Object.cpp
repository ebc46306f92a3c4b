/*
 * Gives each Object a slot index and generation in one process-wide registry, which a Ref resolves
 * through lookupObject. Slots are reused after destruction, and the generation tells the new
 * occupant from the old.
 */
#include "engine/core/Object.hpp"

#include <cassert>
#include <vector>

namespace eng {
namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
struct Registry {
    std::vector<Slot> slots{Slot{}}; // slot 0 stays empty
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t live = 0;
};
// Built on first use, so it is ready for an Object created during static initialisation.
Registry& registry() {
    static Registry r;
    return r;
}
} // namespace

Object::Object() {
    auto& r = registry();
    std::uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.slots.size());
        r.slots.push_back(Slot{});
    }
    r.slots[index].object = this;
    id_ = ObjectId{index, r.slots[index].generation};
    ++r.live;
}

Object::~Object() {
    auto& r = registry();
    Slot& s = r.slots[id_.index];
    assert(s.object == this);
    s.object = nullptr;
    ++s.generation; // every Ref to the old generation now reads false
    r.freeSlots.push_back(id_.index);
    --r.live;
}

namespace detail {
Object* lookupObject(ObjectId id) {
    if (id.index == 0) return nullptr;
    auto& r = registry();
    if (id.index >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[id.index];
    // If slot 5 held generation 1 and its object dies, the slot moves to 2; the old id {5, 1} then
    // yields null even after reuse.
    return s.generation == id.generation ? s.object : nullptr;
}
std::uint32_t liveObjectCount() { return registry().live; }
} // namespace detail
} // namespace eng
