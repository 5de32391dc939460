#pragma once
// Component access on scene objects, directly or through one of their components.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <regex>

/// Component access on a scene object.
class GameObjectTools {
public:
    GameObjectTools() = delete;

    /// The object's T, or a new one added to it when it has none.
    template <class T> static T& GetOrAddComponent(engine::GameObject& gameObject) {
        if (T* found = gameObject.GetComponent<T>()) return *found;
        return gameObject.AddComponent<T>();
    }
    /// Whether the object has a T.
    template <class T> static bool HasComponent(const engine::GameObject& gameObject) {
        return gameObject.GetComponent<T>() != nullptr;
    }
    /// The first active object of the loaded scenes (load order, then hierarchy order, depth first)
    /// whose name `regex` matches somewhere; nullptr when none. Valid for this call.
    static engine::GameObject* FindByRegex(const std::regex& regex);
};

/// Component access through a component, on its object.
class ComponentExtensions {
public:
    ComponentExtensions() = delete;

    /// Adds a T to the component's object and returns it.
    template <class T> static T& AddComponent(engine::Component& component) {
        return component.gameObject().AddComponent<T>();
    }
    /// The object's T, or a new one added to it.
    template <class T> static T& GetOrAddComponent(engine::Component& component) {
        return GameObjectTools::GetOrAddComponent<T>(component.gameObject());
    }
    /// Whether the component's object has a T.
    template <class T> static bool HasComponent(const engine::Component& component) {
        return GameObjectTools::HasComponent<T>(component.gameObject());
    }
};
