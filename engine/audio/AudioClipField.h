/*
 * Reads a clip field by looking its name up in AudioClips, and writes it back as that name. A bad
 * value is reported to the context and leaves the field as it was. The samples are not written, so
 * a clip reads back only if it is findable under its name.
 */
#pragma once
// Clips in data files: a clip field holds a clip's name ("pop"), or null for none.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/data/FieldTraits.h"

#include <memory>

namespace engine {

template <> struct FieldTraits<std::shared_ptr<const AudioClip>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<const AudioClip>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string()) {
            ctx.Problem("expected the name of a sound clip, got " + DescribeJson(j));
            return;
        }
        const std::string& name = j.get_ref<const std::string&>();
        if (auto clip = AudioClips::Find(name)) {
            out = std::move(clip);
            return;
        }
        std::vector<std::string> known = AudioClips::Names();
        // The views point into known, which has to stay alive until the message is built.
        std::vector<std::string_view> views(known.begin(), known.end());
        ctx.Problem(DescribeJson(j) + " is not a sound clip; known clips: " + detail::JoinNames(views));
    }
    static nlohmann::json Write(const std::shared_ptr<const AudioClip>& clip) {
        return clip ? nlohmann::json(clip->Name()) : nlohmann::json(nullptr);
    }
    static void Copy(const std::shared_ptr<const AudioClip>& from, std::shared_ptr<const AudioClip>& to,
                     const CloneMap&) {
        // Clips are immutable, so both objects can share one and the clone map is not needed.
        to = from;
    }
};

} // namespace engine
