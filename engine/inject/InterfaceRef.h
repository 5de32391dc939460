#pragma once
// InterfaceRef<I>: a handle to a component seen through an interface it implements.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

/// Like Ref<T>, for an interface type (IInputManager) implemented by a component: reads as
/// empty once the component is destroyed, never dangles. Valid for injected fields.
template <class I> class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}
    /// A handle to `component` when it implements I, else an empty handle.
    explicit InterfaceRef(Component* component) : target_(dynamic_cast<I*>(component) ? component : nullptr) {}

    /// The interface of the live component, or nullptr. Valid for this call only.
    I* Get() const { return dynamic_cast<I*>(target_.Get()); }
    I* operator->() const { return Get(); }
    I& operator*() const { return *Get(); }
    explicit operator bool() const { return target_.Get() != nullptr; }
    /// The component behind the interface.
    const Ref<Component>& component() const { return target_; }

    friend bool operator==(const InterfaceRef& a, const InterfaceRef& b) { return a.target_ == b.target_; }

private:
    Ref<Component> target_;
};

} // namespace engine
