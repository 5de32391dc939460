#pragma once
// The base of everything a handle can point at: game objects and components.
#include <cstdint>
#include <vector>

namespace engine {

/// Slot index and generation of a live object; {0, 0} is nobody.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend constexpr bool operator==(ObjectId, ObjectId) = default;
    explicit constexpr operator bool() const { return generation != 0; }
};

class Object;

/// Process-wide table of live objects. Every slot carries a generation that grows when the
/// slot is freed, so a handle taken before a destroy never resolves to the slot's next tenant.
class ObjectTable {
public:
    /// The one table. Inline, as every handle lookup starts here: an out-of-line call per lookup
    /// showed in the profile of the swarm's frame.
    static ObjectTable& Instance() {
        static ObjectTable table;
        return table;
    }

    ObjectId Add(Object* object);
    void Remove(ObjectId id);
    /// The live object with this id, or nullptr.
    Object* Find(ObjectId id) const {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    /// The id slot `index` hands out now (its tenant's, when live); generation 0 when there is no such slot.
    ObjectId CurrentId(std::uint32_t index) const {
        return index < slots_.size() ? ObjectId{index, slots_[index].generation} : ObjectId{index, 0};
    }
    /// Number of live objects.
    std::size_t LiveCount() const { return slots_.size() - 1 - free_.size(); }

private:
    ObjectTable();
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

/// Something with an identity that handles can refer to. Not copyable: identity is the point.
class Object {
public:
    Object() : id_(ObjectTable::Instance().Add(this)) {}
    virtual ~Object() { ObjectTable::Instance().Remove(id_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// This object's handle id, valid until it is destroyed.
    ObjectId Id() const { return id_; }

private:
    ObjectId id_;
};

} // namespace engine
