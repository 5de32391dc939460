// The quick reader must agree with nlohmann's parser value for value and type for type, and step
// aside (nothing) wherever it is not sure, so that the full parser names the fault.
#include "engine/data/PlainJson.h"
#include "engine/data/SceneReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>

namespace {

using nlohmann::json;

// operator== takes 5 and 5u and 5.0 as equal; the readers of data files do not.
::testing::AssertionResult SameDocument(const json& a, const json& b, const std::string& at = "") {
    if (a.type() != b.type())
        return ::testing::AssertionFailure() << at << ": " << a.type_name() << " " << a.dump() << " vs "
                                             << b.type_name() << " " << b.dump();
    if (a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": member counts differ";
        for (auto it = a.begin(); it != a.end(); ++it) {
            if (!b.contains(it.key())) return ::testing::AssertionFailure() << at << ": no key " << it.key();
            if (auto r = SameDocument(it.value(), b.at(it.key()), at + "/" + it.key()); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": lengths differ";
        for (std::size_t i = 0; i < a.size(); ++i)
            if (auto r = SameDocument(a[i], b[i], at + "/" + std::to_string(i)); !r) return r;
        return ::testing::AssertionSuccess();
    }
    if (a.is_number_float()) {
        // Bit for bit, so that -0.0 and 0.0 differ.
        double x = a.get<double>(), y = b.get<double>();
        if (std::memcmp(&x, &y, sizeof x) != 0) return ::testing::AssertionFailure() << at << ": " << x << " vs " << y;
        return ::testing::AssertionSuccess();
    }
    if (a != b) return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
    return ::testing::AssertionSuccess();
}

TEST(PlainJson, ReadsWhatTheParserReads) {
    const char* const texts[] = {
        "0", "-0", "7", "-7", "123456789012345678", "-123456789012345678", "1.5", "-0.0", "0.1", "1e3", "1E-3",
        "2.5e+2", "4.9e-324", "1e-400", "1.7976931348623157e308", "true", "false", "null", R"("")",
        R"("a\"b\\c\/d\b\f\n\r\t")", R"("\u0041\u00e9\u261d\u0000")", " \t\r\n[ ] ", "{}", "[[], {}, [[1]]]",
        R"({"b": 1, "a": [1, 2.0, -3, "x", null, true], "": {"nested": {"deeper": []}}})",
        R"({"objects": [{"name": "o", "position": [0, -0.25, 12.5], "scale": [20, 0.5, 25.0]}]})",
    };
    for (const char* text : texts) {
        auto quick = engine::ParsePlainJson(text);
        ASSERT_TRUE(quick) << text;
        EXPECT_TRUE(SameDocument(*quick, json::parse(text))) << text;
    }
}

TEST(PlainJson, DecimalsComeOutBitForBitAsStrtodGivesThem) {
    // Short decimals take a quicker road than strtod; both must round the same way.
    std::mt19937_64 random(16);
    std::string text = "[";
    for (int i = 0; i < 20000; ++i) {
        int digits = 1 + static_cast<int>(random() % 17);
        std::string number = std::to_string(random() % 1000000000000000000ull).substr(0, static_cast<std::size_t>(digits));
        auto point = static_cast<std::size_t>(random() % static_cast<std::uint64_t>(number.size()));
        if (point == 0 || number[0] == '0') number = "0." + number;
        else number.insert(point, ".");
        if (random() % 2) number = "-" + number;
        text += (i ? "," : "") + number;
    }
    text += ",0.30000000000000004,9007199254740.993,123456789.012345,-12.375,0.1,0.7]";
    auto quick = engine::ParsePlainJson(text);
    ASSERT_TRUE(quick);
    EXPECT_TRUE(SameDocument(*quick, json::parse(text)));
}

TEST(PlainJson, StepsAsideFromAnythingItIsNotSureOf) {
    struct Case {
        std::string text;
        bool valid;  // for the full parser
    };
    const Case cases[] = {
        // Invalid: the full parser names the fault.
        {"", false}, {"  ", false}, {"[1,]", false}, {"{\"a\" 1}", false}, {"{\"a\": 1,}", false}, {"01", false},
        {"1.", false}, {".5", false}, {"1e", false}, {"-", false}, {"+1", false}, {"[1 2]", false},
        {"tru", false}, {"nul", false}, {"\"open", false}, {"\"tab\there\"", false}, {"\"\\x\"", false},
        {"\"\\u12G4\"", false}, {"[1] [2]", false}, {"{\"a\": 1} x", false}, {"1e999", false}, {"-1e999", false},
        {"{'a': 1}", false}, {"[1, /* no */ 2]", false},
        // A key twice: valid JSON, refused so that the caller's check reports it.
        {R"({"a": 1, "a": 2})", true}, {R"([{"x": {"k": 1, "k": 1}}])", true},
        // Valid, but left to the full parser.
        {"\"caf\xC3\xA9\"", true}, {R"("\ud83d\ude00")", true}, {"\xEF\xBB\xBF{}", true},
        {"1234567890123456789", true}, {"-1234567890123456789", true}, {"18446744073709551616", true},
        {"0.000000000000000000000000000000000000000000000000000000000000001", true},
        {std::string(300, '[') + std::string(300, ']'), true},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(engine::ParsePlainJson(c.text)) << c.text.substr(0, 40);
        EXPECT_EQ(json::accept(c.text), c.valid) << c.text.substr(0, 40);
    }
    // Where it steps aside from valid text, the data readers still get the parser's document.
    engine::DataProblems problems;
    for (const char* text : {"\"caf\xC3\xA9\"", R"("\ud83d\ude00")", "\xEF\xBB\xBF{}", "-1234567890123456789"}) {
        auto doc = engine::ParseJson(text, "t.json", problems);
        ASSERT_TRUE(doc) << text;
        EXPECT_TRUE(SameDocument(*doc, json::parse(text))) << text;
    }
    EXPECT_TRUE(problems.empty());
}

TEST(PlainJson, FreeingADocumentLeavesNullAndCopesWithAnyDepth) {
    json doc = json::parse(R"({"a": [1, {"b": [[], {}, "x"]}], "c": {"d": null}})");
    engine::FreeDocument(doc);
    EXPECT_TRUE(doc.is_null());
    // Far deeper than the quick reader goes: the rest is left to the destructor, which has no recursion.
    const std::size_t depth = 200000;
    json deep = json::parse(std::string(depth, '[') + std::string(depth, ']'));
    engine::FreeDocument(deep);
    EXPECT_TRUE(deep.is_null());
}

TEST(PlainJson, EveryShippedFileReadsAsTheParserReadsIt) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SWARMBOWL_ASSETS_DIR)) {
        if (entry.path().extension() != ".json") continue;
        engine::DataProblems problems;
        auto text = engine::ReadTextFile(entry.path(), problems);
        ASSERT_TRUE(text) << entry.path();
        auto quick = engine::ParsePlainJson(*text);
        ASSERT_TRUE(quick) << entry.path() << ": shipped data should take the quick road";
        EXPECT_TRUE(SameDocument(*quick, json::parse(*text))) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 20);
}

} // namespace
