#pragma once
// InputManager: one finger's sideways drag as one number per frame.
#include "engine/core/Component.h"

/// The sideways drag value of the current frame.
class IInputManager {
public:
    virtual ~IInputManager() = default;
    /// Frame time × pointer x movement ÷ screen width at 60 frames a second, and at other rates
    /// the same for the same finger speed: positive to the right, 0 when not dragging.
    virtual float Value() const = 0;
};

/// Turns the horizontal movement of a held primary pointer into the drag value, once per frame.
/// Only a press it saw begin counts: a press already held when it started gives 0 until released.
class InputManager : public engine::Component, public IInputManager {
public:
    float Value() const override { return value_; }
    /// Reads the pointer and computes this frame's value.
    void Update() override;

    /// Pointer x in pixels when the current press began.
    float start = 0;
    /// Pointer x in pixels in the previous frame of the current press.
    float prev = 0;
    /// A press that began while this component ran is in progress.
    bool touching = false;

private:
    float value_ = 0;
};
