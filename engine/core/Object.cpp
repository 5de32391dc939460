#include "engine/core/Object.h"

#include "engine/core/Assert.h"

namespace engine {

// Slot 0 is never handed out, so a zero id is always empty.
ObjectTable::ObjectTable() : slots_(1) {}

ObjectId ObjectTable::Add(Object* object) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].object = object;
    return {index, slots_[index].generation};
}

void ObjectTable::Remove(ObjectId id) {
    ENGINE_ASSERT(Find(id) != nullptr, "removing an object that is not in the table");
    Slot& s = slots_[id.index];
    s.object = nullptr;
    // 32 bits of generations per slot: a session would need four billion reuses of one slot.
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(id.index);
}

} // namespace engine
