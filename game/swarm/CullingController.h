#pragma once
// CullingController: switches marked objects off behind or far from the camera, a few per frame.
#include "engine/data/Range.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

#include <vector>

class Deactivatable;

/// Sweeps its list processPerFrame entries per frame: an active object goes off when it is not
/// ahead of the main camera (horizontally) or farther than maxDistance; an inactive one comes
/// back when it is ahead and nearer. The cost per frame is fixed however long the list is.
class CullingController : public engine::Component {
public:
    /// Objects examined per frame.
    int processPerFrame = 20;
    static constexpr engine::Range PROCESS_PER_FRAME_RANGE{0, 100000};
    /// Largest camera distance at which an object stays active; at exactly this it keeps its state.
    int maxDistance = 250;

    /// Takes every Deactivatable on the active objects of the loaded scenes; later objects are not culled.
    void RetrieveObjectsFromScene();
    /// Culls exactly `objects` from now on.
    void SetObjects(std::vector<engine::Ref<Deactivatable>> objects);
    /// The objects under culling.
    const std::vector<engine::Ref<Deactivatable>>& Objects() const { return list; }
    /// Starts the sweep as a routine on this component; it runs until the component is destroyed
    /// or its object deactivated. Its first pass with objects fails (EngineError) without a main camera.
    void StartCulling();

private:
    engine::Routine Cull();
    void Examine(Deactivatable& entry, const engine::Vector3& cameraPos, const engine::Vector3& cameraForward) const;

    std::vector<engine::Ref<Deactivatable>> list;
};
