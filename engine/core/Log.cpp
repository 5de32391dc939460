/*
 * Sends each logged line to stderr, when its level passes, and to every registered sink, with the
 * sinks, the next id and the stderr settings in one process-wide state. Log::Write is the single
 * way in. LogCapture is itself a sink: it registers on construction, stores lines while it lives
 * and removes itself on destruction.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool toStderr = true;
    LogLevel stderrLevel = LogLevel::Info;
};

// A function-local static is built on first use, so logging from another file's static initialiser
// already finds it.
LogState& State() {
    static LogState state;
    return state;
}

} // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string text) {
    LogState& s = State();
    LogEntry entry{level, std::move(text)};
    // Levels compare in declaration order: at Warning, Info lines skip stderr yet still reach the
    // sinks.
    if (s.toStderr && level >= s.stderrLevel) {
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level).data(), entry.text.c_str());
    }
    // A sink may add or remove sinks: walk a copy.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(entry);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    s.sinks.emplace_back(s.nextId, std::move(sink));
    // Ids count up from 1, so removing one twice does nothing the second time.
    return s.nextId++;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& p) { return p.first == id; });
}

void Log::SetStderr(bool on) { State().toStderr = on; }
void Log::SetStderrLevel(LogLevel level) { State().stderrLevel = level; }

LogCapture::LogCapture() {
    id_ = Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view needle, LogLevel level) const {
    for (const auto& e : entries_)
        if (e.level == level && e.text.find(needle) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view needle) const {
    for (const auto& e : entries_)
        if (e.text.find(needle) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& e : entries_) n += e.level == level;
    return n;
}

} // namespace engine
