/*
 * Describes AudioSource to the type registry so that data files can set its fields by name. The
 * clip field relies on the FieldTraits in AudioClipField.h, which must be included before the
 * registration.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClipField.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes() {
    TypeRegistry::Instance()
        .Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("priority", &AudioSource::priority, AudioSource::PRIORITY_RANGE)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("playOnAwake", &AudioSource::playOnAwake);
}

} // namespace engine
