#pragma once
// The engine's log: three levels, plain lines, any number of sinks.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// Name of a level as printed ("info", "warning", "error").
std::string_view LogLevelName(LogLevel level);

/// One logged line.
struct LogEntry {
    LogLevel level;
    std::string text;
};

/// Process-wide log. Sinks receive every line; stderr is the default sink.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Write(LogLevel level, std::string text);

    template <class... A> static void Info(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void Warning(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void Error(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }

    /// Adds a sink; returns its id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    /// Turns the stderr sink on or off (on by default; the bot and tests quiet it).
    static void SetStderr(bool on);
    /// Lines below this level are not written to stderr (other sinks get everything).
    static void SetStderrLevel(LogLevel level);
};

/// Captures every line while alive; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    /// True when some line at `level` contains `needle`.
    bool Contains(std::string_view needle, LogLevel level) const;
    /// True when some line at any level contains `needle`.
    bool Contains(std::string_view needle) const;
    /// Number of lines at `level`.
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    int id_;
    std::vector<LogEntry> entries_;
};

} // namespace engine
