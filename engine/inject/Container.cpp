/*
 * Looks up the instances bound in one scene and injects the scene's components. The Bind templates
 * append to bindings_, Find searches that list, and ResolveFor turns a failed search into an
 * EngineError. Inject applies the points registered for one component, and InjectGameObject and
 * InjectScene widen that to a tree and to the whole scene, logging a std::exception from a point
 * instead of passing it on. InitializeAll walks the same bindings in the order they were made.
 */
#include "engine/inject/Container.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/inject/Injections.h"

#include <algorithm>

namespace engine {

Component* Container::FindInHierarchy(bool (*matches)(Component*)) const {
    Component* found = nullptr;
    scene_->Visit(true, [&](const GameObject& o) {
        for (const auto& c : o.components()) {
            // Skips a component already marked for destruction, so a new binding does not start
            // out on a dying instance.
            if (!c->destroyRequested() && matches(c.get())) {
                found = c.get();
                return false;
            }
        }
        return true;
    });
    return found;
}

void Container::ThrowNothingInHierarchy(const std::string& type) const {
    throw EngineError("Nothing to bind for " + type + ": no component of that type in scene '" + scene_->name() +
                      "' (inactive objects included)");
}

void Container::ThrowNoInstance(const std::string& type) const {
    throw EngineError("Nothing to bind for " + type + " in scene '" + scene_->name() + "': the instance is none");
}

// A service is a plain pointer and is cast as it stands; a component goes through its handle, so
// null here means it has been destroyed since it was bound.
void* Container::Instance(const Binding& b, const Contract& c) {
    if (b.service) return c.cast(nullptr, b.service);
    Component* component = b.component.Get();
    return component ? c.cast(component, nullptr) : nullptr;
}

// Reads on after the first match, because a later binding may hold a different instance and make
// the answer Ambiguous. One destroyed and one live binding of the same contract still give Found;
// Gone needs every match to be dead.
Container::Lookup Container::Find(std::type_index contract, Resolved& out) const {
    out = {};
    bool bound = false, gone = false;
    for (const Binding& b : bindings_) {
        for (const Contract& c : b.contracts) {
            if (c.type != contract) continue;
            bound = true;
            void* instance = Instance(b, c);
            if (!instance) {
                gone = true;
                continue;
            }
            // The same instance bound twice is still a single instance.
            if (out.instance && out.instance != instance) return Lookup::Ambiguous;
            out.instance = instance;
            out.component = b.component.Get();
        }
    }
    if (out.instance) return Lookup::Found;
    return bound && gone ? Lookup::Gone : Lookup::Missing;
}

Container::Resolved Container::ResolveFor(std::type_index contract, const std::string& wanted,
                                          const std::string& consumer) const {
    Resolved r;
    // Only Found returns. Resolve passes an empty consumer, so its error reads "Resolve wants
    // Camera, but nothing is bound to Camera in scene 'Main'".
    Lookup found = Find(contract, r);
    if (found == Lookup::Found) return r;
    std::string who = consumer.empty() ? std::string("Resolve") : consumer;
    std::string where = " in scene '" + scene_->name() + "'";
    switch (found) {
    case Lookup::Ambiguous:
        throw EngineError(who + " wants " + wanted + ", but different instances are bound to " + wanted + where);
    case Lookup::Gone:
        throw EngineError(who + " wants " + wanted + ", but the " + wanted + " bound" + where + " has been destroyed");
    default:
        throw EngineError(who + " wants " + wanted + ", but nothing is bound to " + wanted + where);
    }
}

bool Container::Inject(Component& component) const {
    // typeid of a reference gives the object's runtime type, so the points are those of the most
    // derived class. A type without points counts as success.
    const std::vector<InjectionPoint>* points = InjectionRegistry::Instance().Find(typeid(component));
    if (!points) return true;
    bool ok = true;
    Ref<Component> alive(&component);
    for (const InjectionPoint& point : *points) {
        if (!alive) break;  // an injection method destroyed it
        try {
            point.apply(component, *this);
        } catch (const std::exception& e) {
            ok = false;
            Lifecycle::LogFailure(component, "injection", e.what());
        }
    }
    return ok;
}

bool Container::InjectGameObject(GameObject& root) const {
    // Handles: an injection method may add or destroy components while we walk.
    std::vector<Ref<Component>> components;
    root.VisitTree(true, [&](const GameObject& o) {
        for (const auto& c : o.components()) components.emplace_back(c.get());
        return true;
    });
    bool ok = true;
    for (auto& ref : components)
        if (Component* c = ref.Get()) ok = Inject(*c) && ok;
    return ok;
}

bool Container::InjectScene() const {
    bool ok = true;
    for (GameObject* root : scene_->rootObjects()) ok = InjectGameObject(*root) && ok;
    return ok;
}

void Container::InitializeAll() const {
    std::vector<IInitializable*> done;
    for (const Binding& b : bindings_) {
        if (!b.initializable) continue;
        Component* component = b.component.Get();
        if (!b.service && !component) continue;  // destroyed since it was bound
        IInitializable* target = b.initializable(component, b.service);
        // Compares IInitializable pointers rather than bindings, so an object bound twice, say by
        // BindInstance and again by BindFromHierarchy, is initialized once, at its first binding.
        if (!target || std::find(done.begin(), done.end(), target) != done.end()) continue;
        done.push_back(target);
        // A component has an object to report against, so SafeCall handles its failure; a service
        // has none and is logged below under its bound type name.
        if (component) {
            Lifecycle::SafeCall(*component, "Initialize", [target] { target->Initialize(); });
            continue;
        }
        try {
            target->Initialize();
        } catch (const std::exception& e) {
            Log::Error("{} failed in Initialize: {}", b.typeName, e.what());
        } catch (...) {
            Log::Error("{} failed in Initialize: unknown error", b.typeName);
        }
    }
}

} // namespace engine
