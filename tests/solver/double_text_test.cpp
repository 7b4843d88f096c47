// SPDX-License-Identifier: GPL-3.0-or-later
// The double text: shortest round-trip digits, positional between 1e-4 and 1e16.
#include "double_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using nelmora::double_text;

// Checks double_text against fixed rows, and shortest_digits against std::to_chars. Each finite
// Row goes through three tests: the returned string, the form that writes into a caller's buffer,
// and a round trip through strtod. Infinities and NaN have their own fixture without the round
// trip. The last test works one level lower, comparing digits, exponent and sign over generated
// whole numbers.
struct Row {
    std::string name;
    double value;
    std::string expected;
};

class DoubleText : public testing::TestWithParam<Row> {};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Row's namespace;
// failures then show the row's name.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// The name becomes part of the test's name, so it must be unique within its suite and made of
// letters, digits and underscores.
std::string row_name(const testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

TEST_P(DoubleText, IsExact) {
    EXPECT_EQ(double_text(GetParam().value), GetParam().expected);
}

// The stack form writes the same text into a buffer that still holds a longer, older one.
void expect_same_on_stack(const Row& row) {
    char buffer[nelmora::double_text_size];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    EXPECT_EQ(double_text(row.value, buffer), row.expected);
    // Leaves 24 characters in the buffer, so the repeated call after it must end a shorter text
    // such as "0.0" correctly over them.
    EXPECT_EQ(double_text(-DBL_MIN, buffer), "-2.2250738585072014e-308");
    EXPECT_EQ(double_text(row.value, buffer), row.expected);
}

TEST_P(DoubleText, IsTheSameOnTheStack) {
    expect_same_on_stack(GetParam());
}

// Each text must read back to the very same double.
TEST_P(DoubleText, ReadsBack) {
    const Row& row = GetParam();
    const double back = std::strtod(double_text(row.value).c_str(), nullptr);
    EXPECT_EQ(back, row.value);
    // 0.0 and -0.0 compare equal, so the line above would not notice a lost minus sign.
    EXPECT_EQ(std::signbit(back), std::signbit(row.value));
}

constexpr double inf = std::numeric_limits<double>::infinity();

// Rows sit on both sides of each switch of layout. 9999999999999998.0 is the last double before
// 1e16, because doubles of that size are 2 apart.
INSTANTIATE_TEST_SUITE_P(
    Layout, DoubleText,
    testing::Values(Row{"zero", 0.0, "0.0"}, Row{"negative_zero", -0.0, "-0.0"},
                    Row{"integer_keeps_a_zero", 5.0, "5.0"}, Row{"hundred", 100.0, "100.0"},
                    Row{"fraction", 123.456, "123.456"}, Row{"negative", -2.5, "-2.5"},
                    Row{"shortest_digits", 0.1 + 0.2, "0.30000000000000004"},
                    Row{"sqrt8", std::sqrt(8.0), "2.8284271247461903"},
                    Row{"lower_bound", 0.0001, "0.0001"},
                    Row{"inside_lower_bound", 0.00011, "0.00011"},
                    Row{"below_lower_bound", 9.999999999999999e-05, "9.999999999999999e-05"},
                    Row{"one_e_minus_five", 1e-05, "1e-05"},
                    Row{"one_and_a_half_e_minus_seven", 1.5e-07, "1.5e-07"},
                    Row{"negative_small", -1.5e-07, "-1.5e-07"},
                    Row{"below_upper_bound", 9999999999999998.0, "9999999999999998.0"},
                    Row{"fifteen_zeros", 1e15, "1000000000000000.0"},
                    Row{"upper_bound", 1e16, "1e+16"},
                    Row{"above_upper_bound", 123456789012345680.0, "1.2345678901234568e+17"},
                    Row{"three_digit_exponent", 1e100, "1e+100"},
                    Row{"largest", DBL_MAX, "1.7976931348623157e+308"},
                    Row{"smallest_normal", DBL_MIN, "2.2250738585072014e-308"},
                    Row{"negative_smallest_normal", -DBL_MIN, "-2.2250738585072014e-308"},
                    Row{"largest_subnormal", DBL_MIN - DBL_TRUE_MIN, "2.225073858507201e-308"},
                    Row{"smallest_subnormal", DBL_TRUE_MIN, "5e-324"},
                    Row{"longest_positional", -0.00012345678901234567, "-0.00012345678901234567"}),
    row_name);

// Kept apart from DoubleText because NaN is unequal to itself, so ReadsBack could not hold for it.
class DoubleTextOfNonFinite : public testing::TestWithParam<Row> {};

TEST_P(DoubleTextOfNonFinite, IsAWord) {
    EXPECT_EQ(double_text(GetParam().value), GetParam().expected);
    expect_same_on_stack(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Words, DoubleTextOfNonFinite,
    testing::Values(Row{"infinity", inf, "inf"}, Row{"negative_infinity", -inf, "-inf"},
                    Row{"nan", std::numeric_limits<double>::quiet_NaN(), "nan"}),
    row_name);

// Whole numbers below 2^53 take their digits without the search: they must be exactly the
// digits and exponent std::to_chars finds, trailing zeros, both ends of the range and the
// integers next to powers of ten included.
TEST(ShortestDigits, OfWholeNumbersAreToCharsOwn) {
    std::vector<double> values;
    for (double p = 1; p < 1e17; p *= 10)
        for (const double near : {p - 1, p, p + 1, 2 * p, 7 * p, 9 * p, 12 * p, 999 * p})
            values.push_back(near);
    // 2^53 - 1 and 2^53 stand on either side of the limit. 9007199254740993.0 has no double of its
    // own and rounds to 2^53.
    for (const double v : {9007199254740991.0, 9007199254740992.0, 9007199254740993.0,
                           4503599627370497.0, 1234567890123456.0, 3.0, 20.0, 4500.0})
        values.push_back(v);
    std::uint64_t x = 88172645463325252u; // xorshift: spread over all magnitudes
    for (int i = 0; i < 20000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        // The shift runs from 11 to 63. At 11 at most 53 bits are left, which a double holds
        // exactly; at 63 only 0 or 1 remains.
        values.push_back(static_cast<double>(x >> (11 + i % 53)));
    }
    for (const double magnitude : values) {
        for (const double v : {magnitude, -magnitude}) {
            // Zero does occur, for example as p - 1 when p is 1, and is left out.
            if (v == 0)
                continue;
            char text[64];
            // Without a precision to_chars gives the shortest digits that read back. 4500 becomes
            // "4.5e+03", from which the lines below take the digits "45" and the exponent 3.
            char* end =
                std::to_chars(text, text + sizeof text, v, std::chars_format::scientific).ptr;
            std::string sci(text, end);
            const std::size_t e = sci.find('e');
            // Starts after the minus sign of a negative value, so digits holds the magnitude
            // alone.
            std::string digits = sci.substr(v < 0 ? 1 : 0, e - (v < 0 ? 1 : 0));
            digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
            const nelmora::ShortestDigits got = nelmora::shortest_digits(v);
            EXPECT_EQ(got.digits(), digits) << sci;
            EXPECT_EQ(got.exponent, std::stoi(sci.substr(e + 1))) << sci;
            EXPECT_EQ(got.negative, v < 0) << sci;
        }
    }
}

} // namespace
