#pragma once
// Registration of the analytics layer's components for scene data.

namespace Publisher {

/// Registers PubSDK, PellixAdapter, VantorAdapter, AdjustStarter, Adjust, FPSCounter and
/// SetTargetFramerate; idempotent. The keys and tokens are not fields: they are settings.
void RegisterPublisherTypes();

} // namespace Publisher
