#pragma once
// BlobDragHandle: lets the pointer pull the blob on the same object by its centre disc.
#include "engine/core/Component.h"

/// Before its first frame (building the blob first if it is not built yet), gives the blob's
/// "Center" a switched-off SpringJoint2D to the world and a DraggablePhysics2D, so a press on the
/// centre drags the whole blob.
class BlobDragHandle : public engine::Component {
public:
    /// Frequency (Hz) and damping ratio of the pulling spring.
    float frequency = 4;
    float dampingRatio = 0.7f;

    void Start() override;
};
