#pragma once
// Injections<T>: what a component type receives from its scene's container.
//
//   class SwarmController : public engine::Component {
//   public:
//       engine::Ref<Camera> cam;                        // a component: kept as a handle
//       engine::InterfaceRef<IInputManager> input;      // an interface implemented by a component
//       static void DeclareInjection(engine::Injections<SwarmController>& i) {
//           i.Field("cam", &SwarmController::cam).Field("input", &SwarmController::input);
//       }
//   };
//   class GamePlayController : public engine::Component {
//       void Construct(engine::InterfaceRef<IInputManager> input, engine::Ref<CameraController> camera, ...);
//       static void DeclareInjection(engine::Injections<GamePlayController>& i) {
//           i.Method("Construct", &GamePlayController::Construct);
//       }
//   };
//   engine::InjectionRegistry::Instance().Register<SwarmController>();   // with the type's registration
//
// Field types: Ref<C> (C a component), InterfaceRef<I>, or S* for a plain service object bound
// in the container (it lives as long as the scene). Method parameters take the same types, or a
// reference (C& / S&) used during the call only. Points are filled in declaration order; a
// method is called only when every parameter resolves.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/inject/Container.h"
#include "engine/inject/InterfaceRef.h"
#include "engine/inject/TypeNames.h"

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

/// One declared injection point: fills itself from a container; EngineError when it cannot.
struct InjectionPoint {
    std::string name;
    std::function<void(Component&, const Container&)> apply;
};

template <class T> struct IsInterfaceRef : std::false_type {};
template <class I> struct IsInterfaceRef<InterfaceRef<I>> : std::true_type {};

/// How a value of type V is made from a container lookup (the types an injection point may hold).
template <class V> struct InjectTraits {
    static_assert(sizeof(V) == 0, "an injection point holds Ref<T>, InterfaceRef<I>, a service pointer, or (methods) a reference");
};
template <class C> struct InjectTraits<Ref<C>> {
    using Contract = C;
    using Stored = Ref<C>;
    static Stored Make(const Container::Resolved& r, const std::string&) { return Ref<C>(static_cast<C*>(r.instance)); }
};
template <class I> struct InjectTraits<InterfaceRef<I>> {
    using Contract = I;
    using Stored = InterfaceRef<I>;
    static Stored Make(const Container::Resolved& r, const std::string& consumer) {
        if (!r.component)
            throw EngineError(consumer + " wants a component implementing " + TypeDisplayName<I>() +
                              ", but the bound " + TypeDisplayName<I>() + " is not a component");
        return InterfaceRef<I>(r.component);
    }
};
template <class S> struct InjectTraits<S*> {
    static_assert(!std::is_base_of_v<Object, S>, "keep components as Ref<T>: a raw pointer would dangle");
    using Contract = std::remove_cv_t<S>;
    using Stored = S*;
    static Stored Make(const Container::Resolved& r, const std::string&) { return static_cast<S*>(r.instance); }
};

/// The contract a parameter asks for: the referred type itself, or that of its handle type.
template <class V, bool byReference> struct ParamContract {
    using type = typename InjectTraits<V>::Contract;
};
template <class V> struct ParamContract<V, true> {
    using type = V;
};

/// A method parameter: a reference to anything resolves to the bound instance for the call.
template <class P> struct ParamTraits {
    using V = std::remove_cvref_t<P>;
    static constexpr bool byReference = std::is_lvalue_reference_v<P> && !IsRefHandle<V>::value &&
                                        !std::is_pointer_v<V> && !IsInterfaceRef<V>::value;
    using Contract = typename ParamContract<V, byReference>::type;
};

/// The injection points of component type T, in declaration order.
template <class T> class Injections {
public:
    /// A field filled from the container (see the field types above).
    template <class M, class C> Injections& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or a base");
        using Traits = InjectTraits<M>;
        points_.push_back({name, [name, member](Component& c, const Container& container) {
                               std::string consumer = c.TypeName() + "." + name;
                               auto r = container.ResolveFor(typeid(typename Traits::Contract),
                                                             TypeDisplayName<typename Traits::Contract>(), consumer);
                               static_cast<T&>(c).*member = Traits::Make(r, consumer);
                           }});
        return *this;
    }

    /// A method called with every parameter resolved from the container.
    template <class C, class... P> Injections& Method(std::string name, void (C::*method)(P...)) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the type or a base");
        points_.push_back({name, [name, method](Component& c, const Container& container) {
                               CallWith<C, P...>(static_cast<T&>(c), method, c.TypeName() + "." + name, container,
                                                 std::index_sequence_for<P...>{});
                           }});
        return *this;
    }

    /// Takes over the points that base type B declares (B::DeclareInjection), ahead of T's own.
    template <class B> Injections& Inherit() {
        static_assert(std::is_base_of_v<B, T> && std::is_base_of_v<Component, B>);
        Injections<B> base;
        B::DeclareInjection(base);
        points_.insert(points_.begin(), base.points().begin(), base.points().end());
        return *this;
    }

    const std::vector<InjectionPoint>& points() const { return points_; }

private:
    template <class P> static auto Resolve(const Container& container, const std::string& consumer, std::size_t index) {
        using Traits = ParamTraits<P>;
        using Contract = typename Traits::Contract;
        std::string who = consumer + " parameter " + std::to_string(index + 1);
        auto r = container.ResolveFor(typeid(Contract), TypeDisplayName<Contract>(), who);
        if constexpr (Traits::byReference) return static_cast<Contract*>(r.instance);
        else return InjectTraits<typename Traits::V>::Make(r, who);
    }
    template <class P, class S> static decltype(auto) Pass(S& stored) {
        if constexpr (ParamTraits<P>::byReference) return static_cast<P>(*stored);
        else return static_cast<S&>(stored);
    }
    template <class C, class... P, std::size_t... I>
    static void CallWith(T& self, void (C::*method)(P...), const std::string& consumer, const Container& container,
                         std::index_sequence<I...>) {
        // Every parameter first: a method is not called with some of its collaborators missing.
        std::tuple<decltype(Resolve<P>(container, consumer, I))...> args{Resolve<P>(container, consumer, I)...};
        (self.*method)(Pass<P>(std::get<I>(args))...);
    }

    std::vector<InjectionPoint> points_;
};

/// Process-wide table of the injection points of component types. Registration is idempotent.
class InjectionRegistry {
public:
    static InjectionRegistry& Instance();

    /// Declares T's points through its static `DeclareInjection(Injections<T>&)`.
    template <class T> void Register() {
        Register<T>([](Injections<T>& i) { T::DeclareInjection(i); });
    }
    /// Declares T's points through `declare(Injections<T>&)`.
    template <class T, class F> void Register(F&& declare) {
        Injections<T> injections;
        declare(injections);
        byType_[typeid(T)] = injections.points();
    }
    /// The points of exactly this type, or nullptr when it declared none.
    const std::vector<InjectionPoint>* Find(std::type_index type) const;

private:
    InjectionRegistry() = default;
    std::unordered_map<std::type_index, std::vector<InjectionPoint>> byType_;
};

} // namespace engine
