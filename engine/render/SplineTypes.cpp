/*
 * Describes Spline to the type registry: its named fields, the range for samples per segment, and
 * the two components it requires.
 */
#include "engine/render/SplineTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFields.h"
#include "engine/render/Spline.h"

namespace engine {

// Binds the private points_ and closed_ directly, which the friend declaration in Spline permits.
void RegisterSplineTypes() {
    TypeRegistry::Instance()
        .Register<Spline>("Spline")
        .Field("points", &Spline::points_)
        .Field("closed", &Spline::closed_)
        .Field("samplesPerSegment", &Spline::samplesPerSegment, Spline::SAMPLES_PER_SEGMENT_RANGE)
        .Field("fillColor", &Spline::fillColor)
        .Field("outlineColor", &Spline::outlineColor)
        .Field("outlineWidth", &Spline::outlineWidth)
        .Requires<MeshFilter>()
        .Requires<MeshRenderer>();
}

} // namespace engine
