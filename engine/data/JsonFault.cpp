#include "engine/data/JsonFault.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

using nlohmann::json;

// The parser's words for a fault, less any text of the file. Lexer faults end with
// "; last read: '<what was read>'", which would show the start of a cut or damaged string in
// whole: a token's, in publisher.json. The rest of the message is the parser's own fixed words
// ("syntax error while parsing value - invalid string: missing closing quote; expected ...").
std::string Describe(const std::string& lastToken, const json::exception& e) {
    // A number beyond a double (1e999): its message quotes the number.
    if (e.id == 406) return "number too large to hold";
    std::string what = e.what();
    const auto start = what.find("syntax error");
    if (start == std::string::npos) return "syntax error";
    what.erase(0, start);
    if (const auto quote = what.find("; last read: '"); quote != std::string::npos) {
        const std::string read = "; last read: '" + lastToken + "'";
        // What follows the quote ("; expected ...") is the parser's again; if the quote is not the
        // one expected, nothing after its start can be trusted to be.
        if (what.compare(quote, read.size(), read) == 0) what.erase(quote, read.size());
        else what.erase(quote);
    }
    return what;
}

// Follows the parser through the document to know, when it stops, which member it was reading.
class FaultFinder {
public:
    struct Fault {
        std::size_t position = 0;  // characters read, the failing one included
        std::string path;
        std::string description;
    };

    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(json::number_integer_t) { return Value(); }
    bool number_unsigned(json::number_unsigned_t) { return Value(); }
    bool number_float(json::number_float_t, const json::string_t&) { return Value(); }
    bool string(json::string_t&) { return Value(); }
    bool binary(json::binary_t&) { return Value(); }
    bool start_object(std::size_t) {
        frames_.emplace_back(true);
        return true;
    }
    bool key(json::string_t& key) {
        frames_.back().key = key;
        frames_.back().reading = true;
        return true;
    }
    bool end_object() {
        frames_.pop_back();
        return Value();
    }
    bool start_array(std::size_t) {
        frames_.emplace_back(false);
        return true;
    }
    bool end_array() {
        frames_.pop_back();
        return Value();
    }
    bool parse_error(std::size_t position, const std::string& lastToken, const json::exception& e) {
        fault_ = Fault{position, Path(), Describe(lastToken, e)};
        return false;
    }

    const std::optional<Fault>& fault() const { return fault_; }

private:
    struct Frame {
        explicit Frame(bool isObject) : object(isObject) {}
        bool object;
        std::string key;       // an object's latest key
        bool reading = false;  // an object's: the value of `key` is being read
        std::size_t index = 0; // a list's: members read so far, so the index of the one being read
    };

    // A member was read whole.
    bool Value() {
        if (frames_.empty()) return true;
        Frame& f = frames_.back();
        if (f.object) f.reading = false;
        else ++f.index;
        return true;
    }

    // Every step down to the member being read. In a list the parser's events do not tell a fault
    // in a member from one in the comma before it, so a fault there names the list.
    std::string Path() const {
        std::string path;
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            const bool innermost = i + 1 == frames_.size();
            if (!f.object) {
                if (!innermost) path += '/' + std::to_string(f.index);
            } else if (!innermost || f.reading) {
                path += PointerStep(f.key);
            }
        }
        return path;
    }

    std::vector<Frame> frames_;
    std::optional<Fault> fault_;
};

} // namespace

std::optional<DataProblem> FindJsonFault(std::string_view text, const std::string& displayName) {
    FaultFinder finder;
    if (json::sax_parse(text, &finder) || !finder.fault()) return std::nullopt;
    const auto& fault = *finder.fault();
    // The failing character is the last one read (the end of the text counts as one past it).
    // The parser's own count puts a line break that fails (in a string) at column 0 of the next
    // line; it is the end of its own line.
    std::size_t read = std::min(fault.position, text.size());
    if (read > 0 && read == fault.position && text[read - 1] == '\n') --read;
    const auto before = text.substr(0, read);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
    const std::size_t column = fault.position - lineStart;
    return DataProblem{displayName, fault.path,
                       "not valid JSON: parse error at line " + std::to_string(line) + ", column " + std::to_string(column) +
                           ": " + fault.description};
}

} // namespace engine
