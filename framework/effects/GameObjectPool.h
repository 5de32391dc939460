#pragma once
// A scene component that pools clones of one template, with optional clones made up front and
// optional re-parenting of idle clones.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldTraits.h"

#include <vector>

namespace Orvane {

/// Idle clones of `source` on a stack (the end of `instances` is the top). Clones are active while
/// out and inactive while idle. Frame thread only; reports nothing.
class GameObjectPool : public engine::Component {
public:
    /// What is cloned.
    engine::TemplateRef source;
    /// Clones made before the first frame.
    int preallocate = 0;
    /// At most as many clones as the most balls a project may hold.
    static constexpr engine::Range PREALLOCATE_RANGE{0, 20000};
    /// Whether idle clones are moved under `parent`.
    bool enableParenting = false;
    /// Parent of idle clones; empty means the pool's own object.
    engine::Ref<engine::Transform> parent;

    /// Makes `preallocate` idle clones.
    void Start() override;
    /// The most recently pushed idle clone, or a fresh clone of `source` (not re-parented), made
    /// active. ArgumentNull "source" when a clone is needed and there is no template.
    engine::GameObject& Pop();
    /// Takes `obj` back: onto the stack, inactive, re-parented when enabled.
    void Push(engine::GameObject& obj);

    /// Idle clones, bottom first; empty on construction.
    std::vector<engine::Ref<engine::GameObject>> instances;

private:
    engine::GameObject& CloneSource();
    void ParentIfNeeded(engine::GameObject& obj);
};

} // namespace Orvane
