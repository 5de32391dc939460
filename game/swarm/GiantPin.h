#pragma once
// GiantPin: one of the big pins the giant ball is shot at.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// Remembers where it stood and answers whether it still stands.
class GiantPin : public engine::Component {
public:
    /// Leans less than 60 degrees from upright and lies less than 2 units from where it stood.
    bool IsStanding() const;

    /// Remembers the starting world position.
    void Start() override;

private:
    engine::Vector3 initialPos{0};
};
