// A file that does not parse is named by the member and the position of its fault, in the
// parser's words, and nothing the parser read is quoted: a cut token stays hidden.
#include "engine/data/JsonFault.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <string>

namespace {

// "line L, column C" as nlohmann's own message gives it, when it gives one.
std::string ParserPosition(const std::string& text) {
    try {
        const auto doc = nlohmann::json::parse(text);
        (void)doc;
    } catch (const nlohmann::json::parse_error& e) {
        std::smatch m;
        const std::string what = e.what();
        if (std::regex_search(what, m, std::regex("line \\d+, column \\d+"))) return m[0];
    } catch (const nlohmann::json::out_of_range&) {
        // A number too large: the parser's message gives no position.
    }
    return "";
}

TEST(JsonFault, NamesTheMemberAndThePositionAndQuotesNothingRead) {
    struct Case {
        std::string text, path, message;
    };
    const Case cases[] = {
        {R"({"token": "secret123)", "/token", "line 1, column 21: syntax error while parsing value - invalid string: missing closing quote"},
        {"{\"token\": \"secr\x01" "et123\"}", "/token", "line 1, column 16: syntax error while parsing value - invalid string: control character U+0001"},
        {R"({"token": "secr\qet123"})", "/token", "column 17: syntax error while parsing value - invalid string: forbidden character after backslash"},
        {"{\"token\": \"secr\xff\xfe" "et123\"}", "/token", "column 16: syntax error while parsing value - invalid string: ill-formed UTF-8 byte"},
        {R"({"token": "secret123\u12"})", "/token", "invalid string: '\\u' must be followed by 4 hex digits"},
        {R"({"token": secret123})", "/token", "column 11: syntax error while parsing value - invalid literal"},
        // Between members, the object or list is named; the parser's "expected" is kept.
        {R"({"token": "secret123"}x)", "", "column 23: syntax error while parsing value - invalid literal; expected end of input"},
        {R"({"token": "secret123",})", "", "syntax error while parsing object key - unexpected '}'; expected string literal"},
        {R"({"list": ["secret123" "secret456"]})", "/list", "unexpected string literal; expected ']'"},
        {R"({"objects": [{"name": "o", "children": [{"name": "secret123)", "/objects/0/children/0/name", "missing closing quote"},
        {R"({"token": 1e999})", "/token", "line 1, column 15: number too large to hold"},
        // A token that holds the words which follow its quote in the parser's message.
        {R"({"token": "secret123'; expected ']')", "/token", "column 36: syntax error while parsing value - invalid string: missing closing quote"},
        // A line break in a string is a fault at the end of its own line.
        {"{\n  \"a\": \"x\",\n  \"token\": \"secret123\n}", "/token", "line 3, column 22: syntax error while parsing value - invalid string: control character U+000A"},
        {"{\n  \"a\": 1,\n", "", "line 3, column 1: syntax error while parsing object key - unexpected end of input"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto fault = engine::FindJsonFault(c.text, "s.json");
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->path, c.path);
        const std::string shown = fault->ToString();
        EXPECT_EQ(shown.rfind("s.json: ", 0), 0u) << shown;
        EXPECT_NE(shown.find(": not valid JSON: parse error at line "), std::string::npos) << shown;
        EXPECT_NE(shown.find(c.message), std::string::npos) << shown;
        for (const char* secret : {"secret", "ecret", "et123", "\x01", "\xff"}) EXPECT_EQ(shown.find(secret), std::string::npos) << shown;
        // The position is the parser's own, but for the line break (see above).
        if (c.text.find("\n}") == std::string::npos) {
            const std::string at = ParserPosition(c.text);
            if (!at.empty()) {
                EXPECT_NE(shown.find(at + ":"), std::string::npos) << shown << " vs the parser's " << at;
            }
        }
    }
}

TEST(JsonFault, TextThatParsesHasNone) {
    EXPECT_FALSE(engine::FindJsonFault(R"({"a": [1, {"b": "\u00e9"}], "c": null})", "s.json"));
    EXPECT_FALSE(engine::FindJsonFault("\xef\xbb\xbf[]", "s.json"));
}

} // namespace
