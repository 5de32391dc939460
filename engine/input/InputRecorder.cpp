/*
 * Turns received events into script lines, gathered in memory by Record and written out by Flush,
 * until the first failed write ends both.
 */
#include "engine/input/InputRecorder.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"

#include <cerrno>
#include <cstring>

namespace engine {

InputRecorder::InputRecorder(std::string path) : path_(std::move(path)) {
    file_.reset(std::fopen(path_.c_str(), "w"));
    if (!file_)
        throw EngineError(fmt::format("{}: cannot write the input recording: {}", path_,
                                      std::strerror(errno)));
    pending_ = "# Swarm Bowl input recording: replay with --input and the same --seed\n";
    Flush();
}

void InputRecorder::Record(std::int64_t frame, const InputEvent& event) {
    if (failed_) return;
    pending_ += FormatInputLine(frame, event);
    pending_ += '\n';
}

void InputRecorder::Flush() {
    if (failed_ || pending_.empty()) return;
    // Both calls count: fwrite may only fill stdio's buffer, so a full disk can first show up in
    // fflush.
    bool ok = std::fwrite(pending_.data(), 1, pending_.size(), file_.get()) == pending_.size() &&
              std::fflush(file_.get()) == 0;
    // Dropped even after a failure, since part of it may already be in the file.
    pending_.clear();
    if (!ok) {
        failed_ = true;
        Log::Error("input recording {}: write failed ({}); the recording stops here", path_,
                   std::strerror(errno));
    }
}

} // namespace engine
