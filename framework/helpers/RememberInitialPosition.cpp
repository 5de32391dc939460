/*
 * Captures an object's world and local positions in Awake and writes either back on request, while
 * the extension functions find the component through a transform and return a copy.
 */
#include "framework/helpers/RememberInitialPosition.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"

namespace Orvane::Helpers {
namespace {

// Throws with the object's name when the component is missing, so both getters can use the
// reference unchecked.
const RememberInitialPosition& Remembered(const engine::Transform& t) {
    const auto* r = t.gameObject().GetComponent<RememberInitialPosition>();
    if (!r) throw engine::InvalidOperation("No RememberInitialPosition on " + t.gameObject().name());
    return *r;
}

} // namespace

void RememberInitialPosition::Awake() {
    _initialLocalPosition = transform().localPosition();
    _initialPosition = transform().position();
}

// Once the parent has moved, this and ResetLocalPosition can lead to different places.
void RememberInitialPosition::ResetPosition() { transform().SetPosition(_initialPosition); }

void RememberInitialPosition::ResetLocalPosition() { transform().SetLocalPosition(_initialLocalPosition); }

engine::Vector3 RememberInitialPositionExtensions::GetInitialPos(const engine::Transform& t) {
    return Remembered(t).initialPosition();
}

engine::Vector3 RememberInitialPositionExtensions::GetInitialLocalPos(const engine::Transform& t) {
    return Remembered(t).initialLocalPosition();
}

} // namespace Orvane::Helpers
