#pragma once
// Registration of the helper library's component types for scene data.

namespace Orvane::Helpers {

/// Registers RememberInitialPosition, SmoothedTransform and FPSDisplay; idempotent.
void RegisterHelpersTypes();

} // namespace Orvane::Helpers
