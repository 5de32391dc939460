/*
 * Hands the configured frame rate to the engine's clock on creation.
 */
#include "publisher/fps/SetTargetFramerate.h"

#include "engine/core/Engine.h"

namespace Orvane::Helpers {

void SetTargetFramerate::Awake() { engine().time().SetTargetFrameRate(targetFrameRate); }

} // namespace Orvane::Helpers
