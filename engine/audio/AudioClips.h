#pragma once
// The clips that data files and code can name: the generated stock sounds, and any clip that
// code adds at start-up (a WAV file loaded once, for example). Process-wide, main thread.
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Clips by exact (case-sensitive) name.
class AudioClips {
public:
    /// The format the stock sounds are made in (what the mixer is asked to open with).
    static AudioFormat StockFormat() { return {}; }

    /// The clip of that name, or nullptr. Stock sounds are synthesised on first use.
    static std::shared_ptr<const AudioClip> Find(std::string_view name);
    /// Makes the clip findable under its name, replacing a clip of the same name. ArgumentNull
    /// when `clip` is null.
    static void Add(std::shared_ptr<const AudioClip> clip);
    /// Synthesises every stock sound now (start-up), so the first play of one costs nothing.
    static void GenerateStock();
    /// Every findable name (stock sounds included), sorted.
    static std::vector<std::string> Names();
    /// Forgets added clips and replaced stock sounds (tests start from the stock sounds only).
    static void Reset();
};

} // namespace engine
