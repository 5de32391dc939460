#pragma once
// Pin: a pin on the track that balls knock over, each knock costing the ball.
#include "engine/core/Component.h"

/// On every contact with an object on the layer "Ball": moves itself and everything below it to
/// "PinsBroken", flies up spinning, destroys the ball and is Knocked. It does not test Knocked
/// first; the layer matrix decides whether balls still meet a broken pin.
class Pin : public engine::Component {
public:
    /// Some ball has hit it; never goes back.
    bool Knocked() const { return knocked_; }

    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    bool knocked_ = false;
};
