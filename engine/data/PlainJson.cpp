/*
 * Turns JSON text into an nlohmann document in one forward pass, and empties such documents again
 * before they are destroyed. One cursor moves through the text: each container method reads its
 * own brackets and separators and calls back for every nested value, which is built directly in
 * its final place in the tree. A refusal at any level ends the whole parse with an empty optional,
 * which means only that this reader declined the text, not that the text is invalid. Parsing and
 * emptying both recurse, and both stop at the same depth constant.
 */
#include "engine/data/PlainJson.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {
namespace {

using json = nlohmann::json;

// Recursive descent straight into the document. Every "return false" means "not sure": the
// caller then runs the full parser, so this one only has to be right about what it accepts.
class PlainReader {
public:
    // Only pointers into `text` are kept, so the characters must outlive the reader. They need no
    // terminator, which is why every read of `p_` is preceded by a test against `end_`.
    explicit PlainReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {
        // nlohmann reads numbers with strtod after swapping '.' for the locale's decimal point.
        const char* point = std::localeconv()->decimal_point;
        decimalPoint_ = point && *point ? *point : '.';
    }

    bool Document(json& out) {
        SkipSpace();
        // Empty or blank text fails here, because a value needs at least one character. On failure
        // `out` may hold a half-built tree and must be thrown away.
        if (!Value(out, 0)) return false;
        SkipSpace();
        // Anything left after the value, such as a second value, refuses the whole text.
        return p_ == end_;
    }

private:
    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) {
            ++p_;
            // Data files are indented: a line's leading spaces go eight at a time.
            while (end_ - p_ >= 8 && std::memcmp(p_, "        ", 8) == 0) p_ += 8;
        }
    }

    bool Value(json& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
        case '{': return Object(out, depth + 1);
        case '[': return Array(out, depth + 1);
        case '"': {
            // The value becomes an empty string first, so that the text is decoded straight into
            // the document without a temporary.
            out = json::string_t();
            return String(out.get_ref<json::string_t&>());
        }
        case 't': return Literal("true", 4, out, json(true));
        case 'f': return Literal("false", 5, out, json(false));
        case 'n': return Literal("null", 4, out, json(nullptr));
        default: return Number(out);
        }
    }

    // What follows the word is not looked at here: "truex" passes, and the caller then refuses the
    // 'x' where it expects a separator, a bracket or the end.
    bool Literal(const char* word, std::size_t n, json& out, json value) {
        if (static_cast<std::size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
        p_ += n;
        out = std::move(value);
        return true;
    }

    bool Object(json& out, int depth) {
        // Depth counts open containers, the outermost being 1. The limit bounds the recursion and
        // so the call stack.
        if (depth > MAX_PLAIN_JSON_DEPTH) return false;
        ++p_;  // '{'
        out = json::object();
        auto& members = out.get_ref<json::object_t&>();
        SkipSpace();
        if (p_ != end_ && *p_ == '}') { ++p_; return true; }
        std::string key;
        while (true) {
            if (p_ == end_ || *p_ != '"') return false;
            key.clear();
            if (!String(key)) return false;
            SkipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            SkipSpace();
            // The member is inserted as null and then filled in place. The map copies `key`, so
            // its buffer can be reused for the next member.
            auto [at, added] = members.try_emplace(key);
            if (!added) return false;  // a key twice: the full parser's check names it
            if (!Value(at->second, depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == '}') { ++p_; return true; }
            if (*p_ != ',') return false;
            ++p_;
            // The loop starts again by demanding a quote, so a comma before the closing brace is
            // refused.
            SkipSpace();
        }
    }

    bool Array(json& out, int depth) {
        if (depth > MAX_PLAIN_JSON_DEPTH) return false;
        ++p_;  // '['
        out = json::array();
        auto& items = out.get_ref<json::array_t&>();
        SkipSpace();
        if (p_ != end_ && *p_ == ']') { ++p_; return true; }
        // Most lists of a data file are vectors and colours: room for four at once, not 1, 2, 4.
        items.reserve(4);
        while (true) {
            items.emplace_back();
            // The reference to the last item stays valid during the call, because nested values
            // grow their own lists and this one grows only on the next turn.
            if (!Value(items.back(), depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ']') { ++p_; return true; }
            if (*p_ != ',') return false;
            ++p_;
            SkipSpace();
        }
    }

    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // At the opening quote; appends the decoded text to `out`.
    bool String(std::string& out) {
        ++p_;
        while (true) {
            const char* run = p_;
            while (p_ != end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20 &&
                   static_cast<unsigned char>(*p_) < 0x80)
                ++p_;
            // Plain characters are appended as one run; the loop stops only at a quote, a
            // backslash or a byte outside printable ASCII.
            out.append(run, p_);
            if (p_ == end_) return false;
            char c = *p_;
            if (c == '"') { ++p_; return true; }
            if (c != '\\') return false;  // a control character, or UTF-8 the full parser checks
            if (++p_ == end_) return false;
            switch (*p_++) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                if (end_ - p_ < 4) return false;
                unsigned code = 0;
                for (int i = 0; i < 4; ++i) {
                    int d = HexDigit(p_[i]);
                    if (d < 0) return false;
                    code = code * 16 + static_cast<unsigned>(d);
                }
                p_ += 4;
                if (code >= 0xD800 && code <= 0xDFFF) return false;  // surrogates: left to the full parser
                if (code < 0x80) {
                    out += static_cast<char>(code);
                } else if (code < 0x800) {
                    out += static_cast<char>(0xC0 | (code >> 6));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                } else {
                    out += static_cast<char>(0xE0 | (code >> 12));
                    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                }
                break;
            }
            default: return false;
            }
        }
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // "-12.375" with at most 15 digits and no exponent: the digits as a whole number are exact
    // in a double, and so is the power of ten below 1e22, so one division rounds once, as
    // strtod does. Anything else goes to strtod.
    static bool QuickDecimal(const char* from, const char* to, double& out) {
        static constexpr double POWERS[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        bool negative = *from == '-';
        if (negative) ++from;
        std::uint64_t mantissa = 0;
        // `fraction` is -1 until the point is seen, then counts the digits after it. Leading zeros
        // count towards `digits` too.
        int digits = 0, fraction = -1;
        for (const char* c = from; c != to; ++c) {
            if (*c == '.') { fraction = 0; continue; }
            if (!IsDigit(*c)) return false;  // an exponent
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*c - '0');
            if (++digits > 15) return false;
            if (fraction >= 0) ++fraction;
        }
        // Keeps -1 from being used as an index. The largest index is 14, as at least one of the 15
        // digits stands before the point.
        if (fraction < 0) return false;
        // "-12.375" gives mantissa 12375 and fraction 3, so 12375 / 1000 = 12.375, negated
        // afterwards. Applying the sign last also keeps "-0.0" negative.
        double value = static_cast<double>(mantissa) / POWERS[fraction];
        out = negative ? -value : value;
        return true;
    }

    bool Number(json& out) {
        const char* start = p_;
        bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_) return false;
        // A leading zero stands alone: for "012" the number ends after the 0 and the caller
        // refuses the 1.
        if (*p_ == '0') ++p_;
        else if (*p_ >= '1' && *p_ <= '9')
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        else return false;
        bool integral = true;
        if (p_ != end_ && *p_ == '.') {
            integral = false;
            if (++p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            integral = false;
            if (++p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        }
        if (integral) {
            const char* digits = start + (negative ? 1 : 0);
            // Eighteen digits stay below 10^18, which fits a signed 64-bit integer, so neither the
            // sum nor the negation below can overflow.
            if (p_ - digits > 18) return false;  // may not fit: the full parser decides
            std::uint64_t v = 0;
            for (const char* d = digits; d != p_; ++d) v = v * 10 + static_cast<std::uint64_t>(*d - '0');
            // Signed for negative numbers and unsigned for the rest, the same types nlohmann's own
            // parser stores.
            if (negative) out = static_cast<json::number_integer_t>(-static_cast<std::int64_t>(v));
            else out = static_cast<json::number_unsigned_t>(v);
            return true;
        }
        if (double quick; QuickDecimal(start, p_, quick)) {
            out = quick;
            return true;
        }
        // strtod needs a terminated string, which the text does not promise. Numbers of 64
        // characters or more are refused.
        char buffer[64];
        auto length = static_cast<std::size_t>(p_ - start);
        if (length >= sizeof buffer) return false;
        std::memcpy(buffer, start, length);
        buffer[length] = '\0';
        if (decimalPoint_ != '.')
            if (char* dot = std::strchr(buffer, '.')) *dot = decimalPoint_;
        char* stop = nullptr;
        double d = std::strtod(buffer, &stop);
        if (stop != buffer + length || !std::isfinite(d)) return false;  // an overflow is the full parser's error
        out = d;
        return true;
    }

    const char* p_;
    const char* end_;
    char decimalPoint_ = '.';
};

// Containers whose values are all plain are cleared without the destructor's stack.
void Hollow(json& j, int depth) {
    // Containers below this depth are left as they are, for the destructor to release.
    if (depth > MAX_PLAIN_JSON_DEPTH) return;
    if (j.is_object()) {
        auto& members = j.get_ref<json::object_t&>();
        for (auto& member : members)
            if (member.second.is_structured()) Hollow(member.second, depth + 1);
        // The children were emptied first, so clearing destroys no nested contents.
        members.clear();
    } else if (j.is_array()) {
        auto& items = j.get_ref<json::array_t&>();
        for (auto& item : items)
            if (item.is_structured()) Hollow(item, depth + 1);
        items.clear();
    }
}

} // namespace

void FreeDocument(nlohmann::json& doc) {
    Hollow(doc, 0);
    // Releases the outermost container, by now empty unless the depth limit left something in it.
    doc = nullptr;
}

std::optional<nlohmann::json> ParsePlainJson(std::string_view text) {
    json doc;
    PlainReader reader(text);
    if (!reader.Document(doc)) return std::nullopt;
    return doc;
}

} // namespace engine
