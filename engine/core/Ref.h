#pragma once
// Ref<T>: the only way one object keeps another. Empty once its target is destroyed.
#include "engine/core/Object.h"

#include <cstddef>
#include <functional>
#include <type_traits>

namespace engine {

/// A generation-checked handle to an object or component of type T.
/// Reads as empty (and equals an empty handle) once the target is gone; never dangles.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    /// A handle to `target` (nullptr gives an empty handle).
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    /// Widening from a handle to a derived type.
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target, or nullptr when there is none (never destroyed, never stale). Valid for this call only.
    T* Get() const {
        Object* o = ObjectTable::Instance().Find(id_);
        if constexpr (std::is_same_v<T, Object>) return o;
        else return static_cast<T*>(o);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// The handle's raw id (for tables and cloning).
    ObjectId Id() const { return id_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    ObjectId id_;
};

/// A handle of a narrower type, empty when the target is not a U.
template <class U, class T> Ref<U> RefCast(const Ref<T>& r) { return Ref<U>(dynamic_cast<U*>(r.Get())); }

} // namespace engine
