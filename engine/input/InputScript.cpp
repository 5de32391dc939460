/*
 * Turns text scripts into ScriptedEvent lists and single events back into script lines.
 * LoadInputScript reads a file and hands its text to ParseInputScript, which cuts it into lines,
 * drops comments, splits words and runs one LineParser per remaining line. LineParser throws plain
 * runtime_errors that know nothing of their place; ParseInputScript rethrows them as
 * InputScriptError with file name and line number. FormatInputLine goes the other way, so its
 * output must stay within the syntax LineParser accepts.
 */
#include "engine/input/InputScript.h"

#include <fmt/format.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace engine {
namespace {

// The words are views into `line`, so they are usable only while the script text is alive. A blank
// line gives an empty list.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // After trailing blanks `start` equals the line's length, and no empty word is added.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Parses one line; failures are thrown as bare problems and given their place by the caller.
class LineParser {
public:
    explicit LineParser(std::vector<std::string_view> words) : words_(std::move(words)) {}

    // Needs at least one word, since the frame number is read unchecked; ParseInputScript skips
    // lines without words.
    ScriptedEvent Parse() {
        ScriptedEvent e;
        e.frame = Frame(words_[0]);
        if (words_.size() < 2) throw std::runtime_error("missing event after the frame number");
        std::string_view name = words_[1];
        if (name == "press" || name == "move") {
            // Expect has to run before the words are indexed: it is what guarantees that words_[2]
            // and words_[3] exist.
            Expect(2, "x y");
            float x = Coordinate(words_[2]);
            float y = Coordinate(words_[3]);
            e.event = name == "press" ? InputEvent::Press(x, y) : InputEvent::Move(x, y);
        } else if (name == "release") {
            Expect(0, "");
            e.event = InputEvent::Release();
        } else if (name == "key") {
            Expect(1, "a key name");
            auto key = ParseKeyCode(words_[2]);
            if (!key) throw std::runtime_error(fmt::format("unknown key '{}'", words_[2]));
            e.event = InputEvent::Key(*key);
        } else if (name == "time") {
            Expect(1, "seconds");
            float s = Coordinate(words_[2]);
            if (s < 0) throw std::runtime_error(fmt::format("frame time must not be negative, got {}", words_[2]));
            e.event = InputEvent::Time(s);
        } else if (name == "wait") {
            if (words_.size() != 4 && words_.size() != 5)
                throw std::runtime_error(fmt::format(
                    "wait takes a kind, a name and at most a number of frames (wait state GAME__PLAYING 600), got {} word(s)",
                    words_.size() - 2));
            // Copied into strings because the event outlives the script text. Without a fifth word
            // the limit keeps ScriptWait's own default. Kind and name are not checked here but in
            // InputModule::SetScript, which knows the registered kinds.
            ScriptWait wait{std::string(words_[2]), std::string(words_[3])};
            if (words_.size() == 5) {
                wait.limit = Frame(words_[4]);
                // Frame lets 0 through, as a frame number may be 0; a limit may not.
                if (wait.limit < 1) throw std::runtime_error("a wait needs at least one frame");
            }
            e.wait = std::move(wait);
        } else if (name == "screen") {
            Expect(2, "width height");
            int w = Size(words_[2]);
            int h = Size(words_[3]);
            e.event = InputEvent::Screen(w, h);
        } else {
            throw std::runtime_error(fmt::format(
                "unknown event '{}' (expected press, move, release, key, screen, time or wait)", name));
        }
        return e;
    }

private:
    void Expect(std::size_t count, std::string_view what) {
        // Cannot wrap below zero, as Parse has already refused lines of fewer than two words. "7
        // press 10" has three words, so `got` is 1 and the line is refused for lacking a second
        // value.
        std::size_t got = words_.size() - 2;
        if (got == count) return;
        if (count == 0)
            throw std::runtime_error(fmt::format("{} takes nothing after it, got {} word(s)",
                                                 words_[1], got));
        throw std::runtime_error(fmt::format("{} takes {} ({}), got {} word(s)", words_[1],
                                             count == 1 ? "one value" : "two values", what, got));
    }

    static std::int64_t Frame(std::string_view w) {
        std::int64_t v = 0;
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        if (ec == std::errc::result_out_of_range)
            throw std::runtime_error(fmt::format("frame number '{}' is out of range", w));
        // from_chars stops at the first character it can't use, so "12x" parses as 12 with `end`
        // before the x; comparing `end` refuses it. A minus sign is accepted, which is why "-3"
        // gets as far as the check below.
        if (ec != std::errc() || end != w.data() + w.size())
            throw std::runtime_error(fmt::format("expected a frame number, got '{}'", w));
        if (v < 0) throw std::runtime_error(fmt::format("frame number {} is negative", v));
        return v;
    }

    static float Coordinate(std::string_view w) {
        float v = 0;
        // The finite check is needed because "inf" and "nan" parse as floats.
        if (!ParseFloat(w, v) || !std::isfinite(v)) throw std::runtime_error(fmt::format("'{}' is not a finite number", w));
        return v;
    }

    // The whole word as a float, in from_chars' plain decimal syntax (no sign '+', no spaces, no hex).
    static bool ParseFloat(std::string_view w, float& v) {
#if defined(__cpp_lib_to_chars)
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        return ec == std::errc() && end == w.data() + w.size();
#else
        // Standard libraries without floating-point from_chars (the browser build's): strtof, with
        // what it accepts beyond from_chars refused first.
        std::string_view digits = w.substr(!w.empty() && w[0] == '-' ? 1 : 0);
        if (digits.empty() || digits[0] == '+' || digits[0] == '-' || std::isspace(static_cast<unsigned char>(digits[0])) ||
            (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')))
            return false;
        // strtof needs a terminated string, and a view into the middle of a line has no
        // terminator.
        const std::string text(w);
        char* end = nullptr;
        // strtof sets errno only on a range error and never clears it, so an older ERANGE would
        // refuse a good number.
        errno = 0;
        v = std::strtof(text.c_str(), &end);
        return errno != ERANGE && end == text.c_str() + text.size();
#endif
    }

    static int Size(std::string_view w) {
        int v = 0;
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        if (ec != std::errc() || end != w.data() + w.size())
            throw std::runtime_error(fmt::format("'{}' is not a whole number of pixels", w));
        // Input::Apply silently ignores such a size; in a script it is an error instead.
        if (v < 1) throw std::runtime_error(fmt::format("screen size must be positive, got {}", v));
        return v;
    }

    std::vector<std::string_view> words_;
};

} // namespace

InputScript ParseInputScript(std::string_view text, std::string_view fileName) {
    InputScript script;
    script.source = std::string(fileName);
    int lineNumber = 0;
    std::int64_t lastFrame = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        // Steps over the newline. At the last line `eol` is the text's length, so `pos` ends one
        // past it and the loop stops.
        pos = eol + 1;
        ++lineNumber;
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        // SplitWords splits only at spaces and tabs, so a Windows line ending would otherwise
        // stick to the last word and "release\r" would be an unknown event.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto words = SplitWords(line);
        if (words.empty()) continue;
        ScriptedEvent e;
        try {
            e = LineParser(std::move(words)).Parse();
        } catch (const std::runtime_error& problem) {
            throw InputScriptError(fmt::format("{}:{}: {}", fileName, lineNumber, problem.what()));
        }
        // Equal frames are allowed and keep their file order. InputModule relies on the ordering:
        // PlayScript stops at the first event of a later frame, and ScriptedFrameTime does a
        // binary search over the time lines.
        if (e.frame < lastFrame)
            throw InputScriptError(fmt::format(
                "{}:{}: frame {} comes after frame {}; lines must be in frame order", fileName,
                lineNumber, e.frame, lastFrame));
        lastFrame = e.frame;
        // Kept for messages made after parsing, such as a wait that ran out of frames.
        e.line = lineNumber;
        script.events.push_back(e);
    }
    return script;
}

InputScript LoadInputScript(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        throw InputScriptError(fmt::format("{}: cannot open the input script: {}", path, std::strerror(errno)));
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, n);
    // A directory opens but does not read; that must not pass for an empty script.
    if (std::ferror(file.get()))
        throw InputScriptError(fmt::format("{}: cannot read the input script: {}", path, std::strerror(errno)));
    return ParseInputScript(text, path);
}

std::string FormatInputLine(std::int64_t frame, const InputEvent& event) {
    // "{}" prints the shortest text that reads back as the same float.
    switch (event.type) {
    case InputEventType::PRESS:
        return fmt::format("{} press {} {}", frame, event.position.x, event.position.y);
    case InputEventType::MOVE:
        return fmt::format("{} move {} {}", frame, event.position.x, event.position.y);
    // The position a release may carry is left out, because the parser accepts nothing after
    // "release".
    case InputEventType::RELEASE: return fmt::format("{} release", frame);
    case InputEventType::KEY: return fmt::format("{} key {}", frame, KeyCodeName(event.key));
    case InputEventType::SCREEN:
        return fmt::format("{} screen {} {}", frame, event.screenSize.x, event.screenSize.y);
    case InputEventType::TIME: return fmt::format("{} time {}", frame, event.seconds);
    }
    return {};
}

} // namespace engine
