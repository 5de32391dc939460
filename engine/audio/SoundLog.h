#pragma once
// The sound log: one line per sound as it starts, for checking a run's sounds without listening.
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <fstream>

namespace engine {

class Engine;

/// Writes "<game time in seconds, 3 decimals> <clip name>" for every clip a source starts, to
/// a file opened (truncated) at construction and flushed line by line, so a run that is killed
/// keeps what it logged. Registers itself as the AudioModule's start listener; outlives neither.
class SoundLog {
public:
    /// Opens `path` and listens on `engine`'s AudioModule. EngineError naming the file when it
    /// cannot be written; InvalidOperation when the engine has no AudioModule.
    SoundLog(Engine& engine, const std::filesystem::path& path);
    /// Stops listening.
    ~SoundLog();
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    /// Lines written so far.
    int Lines() const { return lines_; }

private:
    void Write(const AudioClip& clip);

    Engine& engine_;
    std::ofstream out_;
    int lines_ = 0;
};

} // namespace engine
