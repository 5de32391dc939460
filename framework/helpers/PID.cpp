/*
 * Steps a scalar and a three-component controller with the same arithmetic, each update adding to
 * the integral and keeping the error for the next derivative.
 */
#include "framework/helpers/PID.h"

namespace Orvane::Helpers {

PID::PID(float p, float i, float d) : pFactor(p), iFactor(i), dFactor(d) {}

void PID::SetFactors(float p, float i, float d) {
    pFactor = p;
    iFactor = i;
    dFactor = d;
}

float PID::Update(float currentError, float timeFrame) {
    integral += currentError * timeFrame;
    // Must run before lastError is overwritten. That field starts at 0, so a first error of 2 over
    // 0.5 seconds gives a derivative of 4.
    float derivative = (currentError - lastError) / timeFrame;
    lastError = currentError;
    lastResult = pFactor * currentError + iFactor * integral + dFactor * derivative;
    return lastResult;
}

VectorPID::VectorPID(float p, float i, float d) : pFactor(p), iFactor(i), dFactor(d) {}

void VectorPID::SetFactors(float p, float i, float d) {
    pFactor = p;
    iFactor = i;
    dFactor = d;
}

engine::Vector3 VectorPID::Update(const engine::Vector3& currentError, float timeFrame) {
    integral += currentError * timeFrame;
    engine::Vector3 derivative = (currentError - lastError) / timeFrame;
    lastError = currentError;
    lastResult = pFactor * currentError + iFactor * integral + dFactor * derivative;
    return lastResult;
}

} // namespace Orvane::Helpers
