#pragma once
// Writes the input a session received as an input script, so the session can be replayed.
#include "engine/input/InputEvent.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace engine {

/// An open recording file. Lines are buffered and written out at every Flush (once a frame), so
/// a crash loses at most the frame in progress.
class InputRecorder {
public:
    /// Creates or truncates `path` and writes a header comment. Throws EngineError naming the
    /// path and the reason when the file cannot be created.
    explicit InputRecorder(std::string path);

    /// Appends one event received in `frame`.
    void Record(std::int64_t frame, const InputEvent& event);
    /// Writes buffered lines to the file. A write failure is logged once and ends the recording.
    void Flush();

    /// The file being written.
    const std::string& Path() const { return path_; }
    /// True once a write failed; later events are dropped.
    bool Failed() const { return failed_; }

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::string path_;
    std::unique_ptr<std::FILE, Closer> file_;
    std::string pending_;
    bool failed_ = false;
};

} // namespace engine
