#pragma once
// Container: one scene's dependency-injection container (bindings, resolution, injection).
//
//   void GameplaySceneInstaller::InstallBindings(engine::Container& c) {
//       c.BindInstance(gameSettings);                                        // a fixed instance
//       c.BindInterfacesAndSelfTo<GamePlayController, engine::IInitializable>();  // from the hierarchy
//       c.BindInstance(gameCamera);                                          // a Ref<Camera> field
//       c.BindFromHierarchy<CameraController>();
//       c.BindFromHierarchy<IInputManager>();                                // an interface: the first component implementing it
//   }
//
// Bindings resolve when they are made: a hierarchy binding takes the first matching component
// of the scene in hierarchy order, inactive objects included; nothing to bind is an EngineError
// naming the type and the scene. Consumers declare injection points per type (Injections.h).
#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/inject/SceneInstaller.h"
#include "engine/inject/TypeNames.h"

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class GameObject;
class Scene;

template <class T> struct IsRefHandle : std::false_type {};
template <class T> struct IsRefHandle<Ref<T>> : std::true_type {};

/// The bindings of one scene, in binding order, and the injection into its components.
/// Owned by the InjectModule from the scene's construction until it unloads.
class Container {
public:
    /// What a lookup found: the instance as a pointer to the asked type, and its component (if it is one).
    struct Resolved {
        void* instance = nullptr;
        Component* component = nullptr;
    };
    enum class Lookup { Found, Missing, Ambiguous, Gone };

    explicit Container(Scene& scene) : scene_(&scene) {}
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    /// The scene this container serves.
    Scene& scene() const { return *scene_; }
    /// Number of bindings made.
    std::size_t bindingCount() const { return bindings_.size(); }

    /// Binds the first component of the scene that is a T (T may be an interface), inactive
    /// objects included, as the single instance of T. EngineError when there is none.
    template <class T> Container& BindFromHierarchy() {
        Component* found = FindInHierarchy([](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
        if (!found) ThrowNothingInHierarchy(TypeDisplayName<T>());
        Binding b = ComponentBinding<T>(found);
        b.contracts.push_back({typeid(T), &FromComponent<T, T>});
        bindings_.push_back(std::move(b));
        return *this;
    }

    /// Binds a fixed instance as the single T. A component is kept as a handle; any other
    /// object must outlive the scene (a field of the installer, a static).
    template <class T>
        requires(!IsRefHandle<T>::value)
    Container& BindInstance(T& instance) {
        Binding b = InstanceBinding<T>(instance);
        b.contracts.push_back(MakeContract<T, T>());
        bindings_.push_back(std::move(b));
        return *this;
    }
    /// Binds the component behind a handle (a Ref field of an installer). EngineError when empty.
    template <class T> Container& BindInstance(const Ref<T>& instance) {
        T* target = instance.Get();
        if (!target) ThrowNoInstance(TypeDisplayName<T>());
        return BindInstance<T>(*target);
    }
    /// Binds an object the container takes over; it lives as long as the scene. EngineError when null.
    template <class T> Container& BindInstance(std::unique_ptr<T> instance) {
        static_assert(!std::is_base_of_v<Object, T>, "components belong to their object; bind them by reference");
        if (!instance) ThrowNoInstance(TypeDisplayName<T>());
        T& ref = *instance;
        BindInstance<T>(ref);
        bindings_.back().owned = std::shared_ptr<void>(std::move(instance));
        return *this;
    }

    /// Binds the first T of the scene (as BindFromHierarchy) under T and under each of
    /// `Interfaces`, which T must implement (C++ lists them: there is no reflection).
    template <class T, class... Interfaces> Container& BindInterfacesAndSelfTo() {
        static_assert((std::is_base_of_v<Interfaces, T> && ...), "T must implement every listed interface");
        Component* found = FindInHierarchy([](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
        if (!found) ThrowNothingInHierarchy(TypeDisplayName<T>());
        Binding b = ComponentBinding<T>(found);
        b.contracts.push_back({typeid(T), &FromComponent<T, T>});
        (b.contracts.push_back({typeid(Interfaces), &FromComponent<T, Interfaces>}), ...);
        bindings_.push_back(std::move(b));
        return *this;
    }
    /// As above, with a fixed instance.
    template <class T, class... Interfaces> Container& BindInterfacesAndSelfTo(T& instance) {
        static_assert((std::is_base_of_v<Interfaces, T> && ...), "T must implement every listed interface");
        Binding b = InstanceBinding<T>(instance);
        b.contracts.push_back(MakeContract<T, T>());
        (b.contracts.push_back(MakeContract<T, Interfaces>()), ...);
        bindings_.push_back(std::move(b));
        return *this;
    }

    /// Looks up the single instance bound to `contract`.
    Lookup Find(std::type_index contract, Resolved& out) const;
    /// The single T bound here, or nullptr (missing, ambiguous or destroyed). Valid for this call only.
    template <class T> T* TryResolve() const {
        Resolved r;
        return Find(typeid(T), r) == Lookup::Found ? static_cast<T*>(r.instance) : nullptr;
    }
    /// The single T bound here; EngineError naming T and the scene when there is none.
    template <class T> T& Resolve() const {
        Resolved r = ResolveFor(typeid(T), TypeDisplayName<T>(), "");
        return *static_cast<T*>(r.instance);
    }
    /// As Find, throwing EngineError that names `consumer` ("Type.field"), the wanted type and the scene.
    Resolved ResolveFor(std::type_index contract, const std::string& wanted, const std::string& consumer) const;

    /// Fills the injection points declared for `component`'s type. Each point that cannot be
    /// filled is logged with the component and object and skipped; returns false if any was.
    bool Inject(Component& component) const;
    /// Injects every component of `root` and its descendants (inactive ones included), e.g. after
    /// an Instantiate that needs the scene's services.
    bool InjectGameObject(GameObject& root) const;
    /// Injects every component of the scene, in hierarchy order.
    bool InjectScene() const;
    /// Calls Initialize once on every bound instance that implements IInitializable, in binding
    /// order; a failure is logged and the others still run.
    void InitializeAll() const;

private:
    using Cast = void* (*)(Component*, void*);
    struct Contract {
        std::type_index type;
        Cast cast;  // gives the instance as a pointer to `type`
    };
    struct Binding {
        std::string typeName;
        Ref<Component> component;    // when the instance is a component
        void* service = nullptr;     // when it is not
        std::shared_ptr<void> owned; // set when the container owns the service
        IInitializable* (*initializable)(Component*, void*) = nullptr;
        std::vector<Contract> contracts;
    };

    template <class T, class C> static void* FromComponent(Component* c, void*) {
        T* t = dynamic_cast<T*>(c);
        return t ? static_cast<C*>(t) : nullptr;
    }
    template <class T, class C> static void* FromService(Component*, void* s) {
        return static_cast<C*>(static_cast<T*>(s));
    }
    template <class T, class C> static Contract MakeContract() {
        if constexpr (std::is_base_of_v<Component, T>) return {typeid(C), &FromComponent<T, C>};
        else return {typeid(C), &FromService<T, C>};
    }
    template <class T> Binding ComponentBinding(Component* found) const {
        Binding b;
        b.typeName = TypeDisplayName<T>();
        b.component = found;
        b.initializable = [](Component* c, void*) { return dynamic_cast<IInitializable*>(c); };
        return b;
    }
    template <class T> Binding InstanceBinding(T& instance) const {
        if constexpr (std::is_base_of_v<Component, T>) {
            return ComponentBinding<T>(&instance);
        } else {
            Binding b;
            b.typeName = TypeDisplayName<T>();
            b.service = const_cast<void*>(static_cast<const void*>(&instance));
            if constexpr (std::is_base_of_v<IInitializable, T>)
                b.initializable = [](Component*, void* s) -> IInitializable* { return static_cast<T*>(s); };
            return b;
        }
    }

    Component* FindInHierarchy(bool (*matches)(Component*)) const;
    [[noreturn]] void ThrowNothingInHierarchy(const std::string& type) const;
    [[noreturn]] void ThrowNoInstance(const std::string& type) const;
    static void* Instance(const Binding& b, const Contract& c);

    Scene* scene_;  // the scene owns its objects; its container goes when it unloads
    std::vector<Binding> bindings_;
};

} // namespace engine
