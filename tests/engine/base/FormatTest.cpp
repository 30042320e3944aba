/*
 * Checks how single values are written under a format string, then how whole patterns are filled
 * and which patterns are refused. ToText takes one value and its format, while Format finds the
 * fields in a pattern and applies the same kind of format to each argument.
 */
#include "engine/base/Format.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Error.h"

namespace engine {
namespace {

TEST(Format, WritesNumbers) {
    // Halves round away from zero on the decimal digits: 2.5 gives 3, and 1.005f gives 1.01
    // although the float lies just below 1.005. A negative number that rounds to zero loses its
    // sign, as -0.0004 does with three decimals.
    const struct {
        FormatArgument value;
        const char* format;
        const char* expected;
    } cases[] = {
        {true, "", "True"},
        {uint8_t{65}, "", "65"},
        {0.1f, "", "0.1"},
        {1.0f / 3, "", "0.3333333"},
        {1.0 / 3, "", "0.333333333333333"},
        {-0.0, "", "0"},
        {1234567.0f, "", "1234567"},
        {12345678.0f, "", "1.234568E+07"},
        {0.0001, "", "0.0001"},
        {-0.000015, "", "-1.5E-05"},
        {NAN, "F2", "NaN"},
        {-INFINITY, "", "-Infinity"},
        {2.5, "F0", "3"},
        {1.005f, "F", "1.01"},
        {-0.0004, "f3", "0.000"},
        {0.0005, "f3", "0.001"},
        {999.996, "N", "1,000.00"},
        {-1234.5, "N6", "-1,234.500000"},
        {INT64_MIN, "N0", "-9,223,372,036,854,775,808"},
        {0.456f, "P0", "46 %"},
        {12345.678, "E2", "1.23E+004"},
        {12345.678, "G3", "1.23E+04"},
        {1.0f / 3, "R", "0.333333343"},
        {-42, "D5", "-00042"},
        {0, "D", "0"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFF"},
        {3.14159, "0.00", "3.14"},
        {7.6, "0.", "8"},
        {7, "00", "07"},
        {1234, "00", "1234"},
        {0.5, "#.##", ".5"},
        {2.0, "0.##", "2"},
        {-1234567.25, "#,##0.0 m", "-1,234,567.3 m"},
        {0.256, "0.0%", "25.6%"},
        {12345, "0-00", "123-45"},
    };
    for (const auto& [value, format, expected] : cases) {
        EXPECT_EQ(ToText(value, format), expected) << format;
    }
}

TEST(Format, FillsFieldsAndKeepsDoubledBraces) {
    // The outer two of each three braces make one literal brace, and the inner ones hold the
    // field.
    EXPECT_EQ(Format("{1}{0}{1} {{{2:F1}}}", "a", 'b', 0.25), "bab {0.3}");
    // Width counts characters, not bytes: the three-byte character gets three spaces to fill four
    // places. A negative width aligns to the left.
    EXPECT_EQ(Format("[{0,4}|{0,-4}|{1,5:0.0}]", "中", 1), "[   中|中   |  1.0]");
    // Text put into a field isn't searched for fields again.
    EXPECT_EQ(Format("{0}", "{1}"), "{1}");
    EXPECT_EQ(Concat("x", 1, false, 0.5f), "x1False0.5");
}

TEST(Format, RefusesBadPatterns) {
    for (const char* pattern :
         {"{", "}", "{0", "{}", "{1}", "{-1}", "{a}", "{0,}", "{0,2000000000}", "{0:Q}", "{0:D}"}) {
        // With 1.5 as the only argument, "{1}" has nothing to name and "{0:D}" asks for an integer
        // format on a fraction.
        EXPECT_THROW(Format(pattern, 1.5), Error) << pattern;
    }
}

}  // namespace
}  // namespace engine
