#pragma once
// Axis: a direction that data files give as a 3-vector; a zero vector has no direction and is
// refused when the file is read, so no division by its length can make NaN later.
#include "engine/core/Math.h"
#include "engine/data/FieldTraits.h"

#include <cmath>

/// A 3-vector used as a direction. In data: [x, y, z], any length but (nearly) zero.
struct Axis : engine::Vector3 {
    using engine::Vector3::Vector3;
    Axis(const engine::Vector3& v) : engine::Vector3(v) {}

    /// The unit vector along this axis, or the zero vector when it has no direction (nearly zero,
    /// or not finite).
    engine::Vector3 Unit() const {
        engine::Vector3 u = engine::Normalized(*this);
        return std::isfinite(u.x) && std::isfinite(u.y) && std::isfinite(u.z) ? u : engine::Vector3(0);
    }
};

template <> struct engine::FieldTraits<Axis> {
    static void Read(const nlohmann::json& j, Axis& out, ReadContext& ctx);
    static nlohmann::json Write(const Axis& v) { return FieldTraits<Vector3>::Write(v); }
    static void Copy(const Axis& from, Axis& to, const CloneMap&) { to = from; }
};
