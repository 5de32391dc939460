#pragma once
// Registration of the audio layer's component types.

namespace engine {

/// Registers AudioSource (its clip field names a clip of AudioClips); idempotent.
void RegisterAudioTypes();

} // namespace engine
