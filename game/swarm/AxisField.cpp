/*
 * Reads a direction from three JSON numbers, leaving the target unchanged when they give none.
 */
#include "game/swarm/AxisField.h"

void engine::FieldTraits<Axis>::Read(const nlohmann::json& j, Axis& out, ReadContext& ctx) {
    float f[3];
    if (!detail::ReadFloats(j, f, 3, ctx)) return;
    Axis v(f[0], f[1], f[2]);
    if (v.Unit() == Vector3(0)) ctx.Problem("expected a direction, not a vector of (nearly) zero length: " + j.dump());
    else out = v;
}
