#pragma once
// Proportional-integral-derivative controllers, stepped by their owner with its own time step.
#include "engine/core/Math.h"

namespace Orvane::Helpers {

/// A scalar PID controller. The integral is never limited nor reset; make a new one to clear it.
class PID {
public:
    PID(float pFactor, float iFactor, float dFactor);

    /// Replaces the gains; the integral, last error and last result are kept.
    void SetFactors(float p, float i, float d);
    /// One step with the current error over `timeFrame` seconds (> 0); returns the new output.
    float Update(float currentError, float timeFrame);
    /// The output of the previous Update, 0 before the first.
    float LastResult() const { return lastResult; }

    /// Proportional gain.
    float pFactor;
    /// Integral gain.
    float iFactor;
    /// Derivative gain.
    float dFactor;

private:
    float integral = 0;
    float lastError = 0;
    float lastResult = 0;
};

/// The same controller per component of a 3-vector, with scalar gains shared by all three.
class VectorPID {
public:
    VectorPID(float pFactor, float iFactor, float dFactor);

    /// Replaces the gains; the integral, last error and last result are kept.
    void SetFactors(float p, float i, float d);
    /// One step with the current error over `timeFrame` seconds (> 0); returns the new output.
    engine::Vector3 Update(const engine::Vector3& currentError, float timeFrame);
    /// The output of the previous Update, zero before the first.
    const engine::Vector3& LastResult() const { return lastResult; }

    /// Proportional gain.
    float pFactor;
    /// Integral gain.
    float iFactor;
    /// Derivative gain.
    float dFactor;

private:
    engine::Vector3 integral{0};
    engine::Vector3 lastError{0};
    engine::Vector3 lastResult{0};
};

} // namespace Orvane::Helpers
