#pragma once
// Registration of the spline component.

namespace engine {

/// Registers Spline (fields "points", "closed", "samplesPerSegment", "fillColor", "outlineColor",
/// "outlineWidth"); idempotent.
void RegisterSplineTypes();

} // namespace engine
