/*
 * Checks number formatting and parsing in NumberText. Shortest is held against a hand-written
 * table and then against std::to_chars over a wide sweep of float and double bit patterns.
 * ParseDouble must accept a text only as a whole and leave its output untouched when it refuses.
 */
#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {
// The shorter of plain and exponent form wins, and plain wins a tie: "1e-04" beats "0.0001" by a
// character, while "0.001" is as long as "1e-03" and stays plain.
TEST(NumberTextTest, ShortestTextOfTuningValues) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {12.5f, "12.5"},
        {300.0f, "300"},
        {1234.567f, "1234.567"},
        {0.1f, "0.1"},
        {-2.25f, "-2.25"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1e6f, "1e+06"},
        {123456.0f, "123456"},
        {1e-7f, "1e-07"},
        {0.001f, "0.001"},
        {0.0001f, "1e-04"},
        {3.4028235e38f, "3.4028235e+38"},
        {std::numeric_limits<float>::infinity(), "inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText::Shortest(c.value), c.text) << c.text;
    EXPECT_EQ(NumberText::Shortest(std::nanf("")), "nan");
}

// The standard library's shortest form is the reference wherever it has one.
TEST(NumberTextTest, ShortestTextMatchesToCharsAcrossTheFloats) {
    // 0x7f800000 is the bit pattern of infinity, so the loop walks finite values from zero through
    // the subnormals to the largest exponents, about 28,700 of them; the inner loop adds the
    // negatives.
    for (std::uint32_t bits = 0; bits < 0x7f800000u; bits += 0x00012345u) {
        float v;
        std::memcpy(&v, &bits, sizeof v);
        for (const float f : {v, -v}) {
            char buf[64];
            // to_chars writes no terminating zero, so the returned end pointer is needed to build
            // the string.
            const auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
            ASSERT_EQ(NumberText::Shortest(f), std::string(buf, end)) << "bits " << bits;
        }
    }
}

TEST(NumberTextTest, ShortestTextOfDoublesMatchesToChars) {
    for (std::uint64_t bits = 0; bits < 0x7ff0000000000000ull; bits += 0x0000123456789abcull) {
        double v;
        std::memcpy(&v, &bits, sizeof v);
        for (const double d : {v, -v}) {
            char buf[400];
            const auto end = std::to_chars(buf, buf + sizeof buf, d).ptr;
            ASSERT_EQ(NumberText::Shortest(d), std::string(buf, end)) << "bits " << bits;
        }
    }
    EXPECT_EQ(NumberText::Shortest(0.1), "0.1");
    EXPECT_EQ(NumberText::Shortest(1.0 / 3), "0.3333333333333333");
    EXPECT_EQ(NumberText::Shortest(1e300), "1e+300");
    // Widening 1.1f keeps the float's rounding error, and as a double that needs more digits to
    // read back exactly.
    EXPECT_EQ(NumberText::Shortest(static_cast<double>(1.1f)), "1.100000023841858");
}

TEST(NumberTextTest, ParsesWholeFiniteNumbersOnly) {
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"12", true, 12},    {"-0.5", true, -0.5}, {"1e3", true, 1000}, {".25", true, 0.25},
        {"", false, 0},      {" 1", false, 0},     {"1 ", false, 0},    {"+1", false, 0},
        {"0x10", false, 0},  {"inf", false, 0},    {"-inf", false, 0},  {"nan", false, 0},
        {"1e999", false, 0}, {"1e-999", false, 0}, {"1.2.3", false, 0}, {"-", false, 0},
        {"abc", false, 0},
    };
    for (const auto& c : cases) {
        // 7 is not an expected value in the table, so a refused text that still wrote to out would
        // show.
        double out = 7;
        EXPECT_EQ(NumberText::ParseDouble(c.text, out), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(out, c.ok ? c.value : 7) << '"' << c.text << "\" leaves the value alone when refused";
    }
    double out = 0;
    // The characters after the view would make the text invalid, so success shows that the parser
    // respects the length.
    EXPECT_TRUE(NumberText::ParseDouble(std::string_view("2.5xyz", 3), out)) << "only the view is read";
    EXPECT_EQ(out, 2.5);
}
}  // namespace
