#pragma once
// Mediator: the message bus. Components subscribe callbacks for a message type and post
// messages of that type; every callback of exactly that type is called at once, in order of
// subscription. The bus lives on the scene object named "Mediator".
#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "framework/messaging/MediatorCallback.h"
#include "framework/messaging/Message.h"

#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

/// A message type as the bus keys it. Const or volatile types are refused: the table is keyed by
/// typeid, which ignores them, so such a list would be read as the unqualified type's.
template <class T> concept BusMessageType = std::is_same_v<T, std::remove_cv_t<T>>;

/// The message bus component. Main thread only; no locks.
class Mediator : public engine::Component {
public:
    /// The name of the scene object that holds the game's bus.
    static constexpr std::string_view DEFAULT_NAME = "Mediator";

    /// Appends `callback` to the list for T (T as named at the call). A callback subscribed twice
    /// is called twice per post. Nothing after the bus is destroyed; ArgumentNull("callback") for
    /// none on a live bus.
    template <BusMessageType T> void Subscribe(MediatorCallback<T> callback);
    /// Removes the last callback equal to `callback` from the list for T, and the entry when the
    /// list becomes empty. Nothing after the bus is destroyed; ArgumentNull("callback") for none.
    template <BusMessageType T> void Unsubscribe(MediatorCallback<T> callback);
    /// Delivers `c` to the callbacks of exactly T (not of its bases or derived types), in order,
    /// before returning; dropped when T has none. A failing handler ends the delivery and the
    /// failure reaches the caller. Nothing after the bus is destroyed.
    template <BusMessageType T> void Post(T& c);
    /// As Post(T&), for a message made at the call.
    template <BusMessageType T, class = std::enable_if_t<!std::is_reference_v<T>>> void Post(T&& c) { Post<T>(static_cast<T&>(c)); }

    /// Finds the active scene object named `mediatorName` and its bus and posts `c` there as
    /// Post(c) does; returns that bus, or nullptr (delivering nothing) when either is missing.
    /// Every caller in the game passes DEFAULT_NAME. (The name is not defaulted because the
    /// one-argument form is the posting on a bus at hand.)
    template <BusMessageType T> static Mediator* Post(T& c, std::string_view mediatorName);
    /// As above, for a message made at the call.
    template <BusMessageType T, class = std::enable_if_t<!std::is_reference_v<T>>>
    static Mediator* Post(T&& c, std::string_view mediatorName) { return Post<T>(static_cast<T&>(c), mediatorName); }

    /// True when some callback is subscribed for exactly T.
    template <class T> bool HasSubscribers() const { return subscribersDict.count(typeid(T)) != 0; }
    /// True once the bus was destroyed; every operation does nothing from then on.
    bool IsDisposed() const { return disposed; }

    /// Destroying the bus disposes of it.
    void OnDestroy() override { Dispose(); }

private:
    template <class T> using List = std::vector<MediatorCallback<T>>;

    /// Sets `disposed` and drops every subscription.
    void Dispose();
    /// The list for T, or null when T has no entry.
    template <class T> std::shared_ptr<const List<T>> Find() const;
    /// The bus named `name` among the active scene objects, or nullptr.
    static Mediator* FindByName(std::string_view name);

    // The lists are never changed in place: subscribing and unsubscribing build a new list and
    // replace the entry, so a delivery keeps the list it started with.
    std::unordered_map<std::type_index, std::shared_ptr<const void>> subscribersDict;
    bool disposed = false;
};

template <class T> std::shared_ptr<const Mediator::List<T>> Mediator::Find() const {
    auto it = subscribersDict.find(typeid(T));
    if (it == subscribersDict.end()) return nullptr;
    return std::static_pointer_cast<const List<T>>(it->second);
}

template <BusMessageType T> void Mediator::Subscribe(MediatorCallback<T> callback) {
    if (disposed) return;
    if (!callback) throw engine::ArgumentNull("callback");
    auto list = std::make_shared<List<T>>();
    if (auto old = Find<T>()) *list = *old;
    list->push_back(std::move(callback));
    subscribersDict[typeid(T)] = std::move(list);
}

template <BusMessageType T> void Mediator::Unsubscribe(MediatorCallback<T> callback) {
    if (disposed) return;
    if (!callback) throw engine::ArgumentNull("callback");
    auto old = Find<T>();
    if (!old) return;
    for (auto i = old->size(); i-- > 0;) {
        if (!((*old)[i] == callback)) continue;
        if (old->size() == 1) {
            subscribersDict.erase(typeid(T));
            return;
        }
        auto list = std::make_shared<List<T>>(*old);
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
        subscribersDict[typeid(T)] = std::move(list);
        return;
    }
}

template <BusMessageType T> void Mediator::Post(T& c) {
    if (disposed) return;
    // The snapshot keeps the list alive even if a handler destroys the bus itself; nothing of
    // `this` is touched after the first call.
    auto list = Find<T>();
    if (!list) return;
    for (const auto& callback : *list) callback(c);
}

template <BusMessageType T> Mediator* Mediator::Post(T& c, std::string_view mediatorName) {
    Mediator* bus = FindByName(mediatorName);
    if (!bus) return nullptr;
    // A handler may destroy the bus during the delivery; the handle tells whether it survived.
    engine::Ref<Mediator> kept(bus);
    bus->Post<T>(c);
    return kept.Get();
}
