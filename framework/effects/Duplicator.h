#pragma once
// A prototype object that clones itself on request and takes its clones back into a pool of its
// own: clones remember the prototype they came from.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/helpers/Event.h"

#include <optional>
#include <vector>

namespace Orvane::Helpers {

/// On a prototype: hides it before its first frame and hands out clones (reusing returned ones).
/// On a clone: remembers its prototype and goes back into its pool on ReturnToPool. Lineage is one
/// step deep: a clone of a clone has that clone as its prototype. Frame thread only.
class Duplicator : public engine::Component {
public:
    /// Raised on a clone once it has been put back into its prototype's pool.
    Event<> OnReturnToPool;

    /// True when this is a prototype (it came from no live Duplicator; a destroyed one counts as none).
    bool isOriginalPrototype() const { return !_originalPrototype; }
    /// The Duplicator that made this clone; nullptr on a prototype. Valid for this call only.
    Duplicator* originalPrototype() const { return _originalPrototype.Get(); }

    /// An active clone's component of type T (nullptr when it has none): the clone returned last,
    /// as it was returned, or else a fresh copy of this whole object, placed like it under its parent.
    template <class T> T* Instantiate() { return InstantiateObject().GetComponent<T>(); }
    /// Puts this clone back into its prototype's pool. On a prototype: logs an error and destroys
    /// the prototype's own object.
    void ReturnToPool();
    /// The component of type T on the prototype (this object when it is one); nullptr when absent.
    template <class T> T* GetOriginal() const {
        const Duplicator* original = isOriginalPrototype() ? this : originalPrototype();
        return original->gameObject().GetComponent<T>();
    }

    /// Idle clones of this prototype, bottom first; nothing until the first return.
    const std::optional<std::vector<engine::Ref<Duplicator>>>& instancePool() const { return _instancePool; }

    /// A prototype hides its own object; a clone does nothing.
    void Start() override;
    /// Strips the Duplicator from every pooled clone; the clone objects stay, inactive.
    void OnDestroy() override;

private:
    engine::GameObject& InstantiateObject();
    void AddToPool(Duplicator& instancePrototype);

    engine::Ref<Duplicator> _originalPrototype;
    std::optional<std::vector<engine::Ref<Duplicator>>> _instancePool;
};

} // namespace Orvane::Helpers
