#pragma once
// BoundCallable: a callable with an identity, so that a handler can be removed again by naming
// it a second time. Two callables are equal when they call the same method on the same object;
// a plain function object is equal only to copies of itself.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace Orvane {

/// A callable taking `Args...` and returning nothing, comparable by what it calls.
/// A method bound to an engine object holds a handle: once the object is destroyed the callable
/// does nothing, so a subscriber that died without unsubscribing is never called.
template <class... Args> class BoundCallable {
public:
    /// None: calling it is not allowed, and it converts to false.
    BoundCallable() = default;
    /// None, written as `nullptr`.
    BoundCallable(std::nullptr_t) {}

    /// `method` of `object` (an engine object: a component); equal to every other binding of the
    /// same method to the same object.
    template <class O, class C, class = std::enable_if_t<std::is_base_of_v<C, O>>>
    BoundCallable(O& object, void (C::*method)(Args...))
        : target_(std::make_shared<const MethodTarget<C, void (C::*)(Args...)>>(object, method)) {}
    /// A const `method` of `object`.
    template <class O, class C, class = std::enable_if_t<std::is_base_of_v<C, O>>>
    BoundCallable(O& object, void (C::*method)(Args...) const)
        : target_(std::make_shared<const MethodTarget<C, void (C::*)(Args...) const>>(object, method)) {}

    /// Any function object; it equals only this callable and its copies. What it captures must
    /// outlive its subscription.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, BoundCallable> &&
                                                !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
                                                std::is_invocable_v<F&, Args...>>>
    BoundCallable(F function) : target_(std::make_shared<const FunctionTarget<std::decay_t<F>>>(std::move(function))) {}

    /// Calls the target; a method whose object is gone does nothing. Undefined for none.
    void operator()(Args... args) const { target_->Call(std::forward<Args>(args)...); }

    /// False for none.
    explicit operator bool() const { return target_ != nullptr; }

    /// Same method on the same object, or copies of one function object; none equals none.
    friend bool operator==(const BoundCallable& a, const BoundCallable& b) {
        if (a.target_ == b.target_) return true;
        if (!a.target_ || !b.target_) return false;
        return a.target_->Same(*b.target_);
    }

private:
    struct Target {
        virtual ~Target() = default;
        virtual void Call(Args... args) const = 0;
        virtual bool Same(const Target& other) const = 0;
    };

    template <class C, class M> struct MethodTarget final : Target {
        static_assert(std::is_base_of_v<engine::Object, C>,
                      "bind methods of engine objects (components); use a function object otherwise");
        MethodTarget(C& o, M m) : object(&o), id(static_cast<const engine::Object&>(o).Id()), method(m) {}
        void Call(Args... args) const override {
            if (C* o = object.Get()) (o->*method)(std::forward<Args>(args)...);
        }
        bool Same(const Target& other) const override {
            auto* m = dynamic_cast<const MethodTarget*>(&other);
            // The id, not the resolved pointer: two bindings to dead objects are not the same.
            return m && m->id == id && m->method == method;
        }
        engine::Ref<C> object;
        engine::ObjectId id;
        M method;
    };

    template <class F> struct FunctionTarget final : Target {
        explicit FunctionTarget(F f) : function(std::move(f)) {}
        void Call(Args... args) const override { function(std::forward<Args>(args)...); }
        bool Same(const Target&) const override { return false; }  // equal only to its copies (same holder)
        mutable F function;
    };

    std::shared_ptr<const Target> target_;
};

} // namespace Orvane
