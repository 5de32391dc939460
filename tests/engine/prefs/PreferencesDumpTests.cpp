/*
 * Fills a throwaway preferences store with known values, dumps it into a string stream and
 * compares the whole text. Each entry is a key, a type and a value, parted by tabs and ended by a
 * newline. Tabs and newlines inside keys or values are escaped, so an entry cannot spill into
 * another column or line.
 */
#include "engine/prefs/PreferencesDump.h"

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

namespace engine {
namespace {

TEST(PreferencesDumpTest, OneSortedLinePerKeyWithControlBytesEscaped) {
    testing::TempFolder folder;
    Preferences prefs(folder / "prefs.sqlite3");
    prefs.SetInt("Release_LevelIndex", 3);
    prefs.SetInt("Release_Max", -1);
    prefs.SetFloat("f.tenth", 0.1f);
    prefs.SetFloat("f.big", 3e38f);
    prefs.SetFloat("f.nan", std::numeric_limits<float>::quiet_NaN());
    prefs.SetFloat("f.inf", -std::numeric_limits<float>::infinity());
    prefs.SetString("name", "two\nlines\tand a \\ backslash\r");
    // The length of 5 is needed, as the literal alone would end at its leading zero byte. The
    // UTF-8 pair c3 a9 is expected back unescaped.
    prefs.SetString("bytes", std::string("\0\x1f\x7f\xc3\xa9", 5));
    prefs.SetString("empty", "");
    prefs.SetInt("key\twith\ttabs", 1);

    std::ostringstream out;
    DumpPreferences(prefs, out);
    // Keys sort by byte value, so "Release_" with its capital comes before "bytes".
    EXPECT_EQ(out.str(),
              "Release_LevelIndex\tint\t3\n"
              "Release_Max\tint\t-1\n"
              "bytes\tstring\t\\x00\\x1f\\x7f\xc3\xa9\n"
              "empty\tstring\t\n"
              "f.big\tfloat\t3e+38\n"
              "f.inf\tfloat\t-inf\n"
              "f.nan\tfloat\tnan\n"
              "f.tenth\tfloat\t0.1\n"
              "key\\twith\\ttabs\tint\t1\n"
              "name\tstring\ttwo\\nlines\\tand a \\\\ backslash\\r\n");
}

TEST(PreferencesDumpTest, AnEmptyStoreWritesNothing) {
    testing::TempFolder folder;
    Preferences prefs(folder / "prefs.sqlite3");
    std::ostringstream out;
    DumpPreferences(prefs, out);
    EXPECT_EQ(out.str(), "");
}

} // namespace
} // namespace engine
