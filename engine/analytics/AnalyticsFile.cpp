#include "engine/analytics/AnalyticsFile.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>

namespace engine {
namespace {

// Writes all of `text` to `fd`, continuing after short writes and interrupted calls.
bool WriteAll(int fd, const std::string& text) {
    const char* at = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, at, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        at += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// True when the file is not empty and its last byte is not a newline: the last line was cut.
bool EndsInCutLine(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size == 0) return false;
    char last = '\n';
    return ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n';
}

} // namespace

std::string AnalyticsRecord::ToLine() const {
    nlohmann::ordered_json j;
    j["time"] = time;
    j["sink"] = sink;
    j["event"] = event;
    j["parameters"] = parameters.is_object() ? parameters : nlohmann::ordered_json::object();
    j["userId"] = userId;
    // Invalid UTF-8 in a text parameter must not lose the event: it is replaced, not thrown.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<AnalyticsRecord> AnalyticsRecord::FromLine(const std::string& line) {
    auto j = nlohmann::ordered_json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    auto text = [&](const char* key) -> const nlohmann::ordered_json* {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? &*it : nullptr;
    };
    auto params = j.find("parameters");
    if (!text("time") || !text("sink") || !text("event") || !text("userId") || params == j.end() || !params->is_object())
        return std::nullopt;
    AnalyticsRecord r;
    r.time = j["time"].get<std::string>();
    r.sink = j["sink"].get<std::string>();
    r.event = j["event"].get<std::string>();
    r.parameters = *params;
    r.userId = j["userId"].get<std::string>();
    return r;
}

std::string AnalyticsTimestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return fmt::format("{}.{:03}Z", text, millis);
}

bool AppendAnalyticsRecord(const std::filesystem::path& file, const AnalyticsRecord& record) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // O_APPEND puts each write at the end even with another writer; one write per line keeps
    // lines whole. Read access is for looking at the last byte.
    int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning("Analytics: cannot open {}: {}", file.string(), std::strerror(errno));
        return false;
    }
    std::string line = record.ToLine();
    line += '\n';
    if (EndsInCutLine(fd)) line.insert(line.begin(), '\n');
    const bool ok = WriteAll(fd, line);
    const int err = errno;
    ::close(fd);
    if (!ok) Log::Warning("Analytics: cannot write {}: {}", file.string(), std::strerror(err));
    return ok;
}

std::vector<AnalyticsRecord> ReadAnalyticsFile(const std::filesystem::path& file,
                                               const std::function<void(const std::string&)>& warn) {
    std::vector<AnalyticsRecord> out;
    std::ifstream in(file, std::ios::binary);
    if (!in) return out;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        if (auto r = AnalyticsRecord::FromLine(line)) {
            out.push_back(std::move(*r));
        } else if (warn) {
            warn(fmt::format("{}:{}: not a complete analytics event; skipped", file.string(), number));
        }
    }
    return out;
}

} // namespace engine
