/*
 * Hands out registry slots and takes them back, reusing the most recently freed one first.
 */
#include "engine/core/handle.h"

namespace engine {

std::vector<Registry::Slot>& Registry::slots() {
    static std::vector<Slot> s(1);  // slot 0 stays empty
    return s;
}

std::vector<uint32_t>& Registry::freeSlots() {
    static std::vector<uint32_t> f;
    return f;
}

ObjectId Registry::add(Object* object) {
    auto& s = slots();
    auto& f = freeSlots();
    uint32_t index;
    if (!f.empty()) {
        index = f.back();
        f.pop_back();
    } else {
        index = static_cast<uint32_t>(s.size());
        s.emplace_back();
    }
    s[index].object = object;
    return {index, s[index].generation};
}

void Registry::remove(ObjectId id) {
    auto& s = slots();
    // A second removal stops here; it would otherwise list the slot as free twice.
    if (id.slot == 0 || id.slot >= s.size() || s[id.slot].generation != id.generation) return;
    s[id.slot].object = nullptr;
    // Old handles stop matching: one taken at generation 1 reads null once the slot is at 2.
    ++s[id.slot].generation;
    freeSlots().push_back(id.slot);
}

// With 5 slots and 1 free, 3 objects live, as slot 0 never counts.
size_t Registry::liveCount() { return slots().size() - 1 - freeSlots().size(); }

}  // namespace engine
