// SPDX-License-Identifier: GPL-3.0-or-later
// The exact roots' decimals, rounded half even from the exact values at any number of digits,
// and the digits of a root a value has right.
#include "exact_roots.h"
#include "rationals.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace nelmora;
using nelmora_test::q;

// Checks three results drawn from exact arithmetic: the decimal text of a value p + q√m, the
// decimals of a quadratic's first root, and the count of digits a given value shares with a root.
// Each has a row type, a fixture and a table, and the test body parses the row's strings into
// exact numbers, so no floating-point input blurs a rounding case. Every decimal is compared both
// as text and by its exact flag. The row's name becomes the test's name, so it must be unique
// within its table and hold letters, digits and underscores alone.
struct DecimalRow {
    std::string name;
    // p and q are rationals and m is an integer, together standing for p + q√m. With q = 0 the
    // value is just p, which is how the rational rows are written.
    std::string p, q, m;
    // Significant digits, not decimal places: 76/7757 at 2 digits is 0.0098.
    long digits;
    std::string text;
    // True when the text equals the value itself: 1/8 is exact at 3 digits as 0.125, but not at 2
    // digits as 0.12.
    bool exact;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the row's namespace.
// Without it a failing row would be dumped as raw bytes, string pointers included.
void PrintTo(const DecimalRow& row, std::ostream* os) {
    *os << row.name;
}

class ExactRootsDecimal : public testing::TestWithParam<DecimalRow> {};

TEST_P(ExactRootsDecimal, RoundedHalfEvenFromTheExactValue) {
    const DecimalRow& row = GetParam();
    // In q(row.q) the outer q is the parsing helper and the inner one is the field. The radicand
    // goes straight to mpz_class, so a fraction there would not parse.
    const DecimalText got = surd_decimal(q(row.p), q(row.q), mpz_class(row.m), row.digits);
    EXPECT_EQ(got.text, row.text);
    // Checked apart from the text, because the text alone cannot tell: "100" for √9999 at 3 digits
    // looks like an exact hundred but is rounded.
    EXPECT_EQ(got.exact, row.exact);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ExactRootsDecimal,
    testing::Values(
        DecimalRow{"tie_to_even_down", "1/8", "0", "1", 2, "0.12", false},
        DecimalRow{"tie_to_even_up", "3/8", "0", "1", 2, "0.38", false},
        DecimalRow{"exact_at_its_length", "1/8", "0", "1", 3, "0.125", true},
        DecimalRow{"third", "1/3", "0", "1", 5, "0.33333", false},
        DecimalRow{"small_exact", "3/2000000000", "0", "1", 28, "1.5E-9", true},
        DecimalRow{"tie_carries_into_a_new_digit", "1999999/2", "0", "1", 6, "1.00000E+6", false},
        DecimalRow{"long_integer_exact", "1000000000000000000000000000000", "0", "1", 28,
                   "1.000000000000000000000000000E+30", true},
        DecimalRow{"zero", "0", "0", "5", 28, "0", true},
        DecimalRow{"square_radicand", "1/2", "1", "4", 28, "2.5", true},
        DecimalRow{"root_two_one_digit", "0", "1", "2", 1, "1", false},
        DecimalRow{"negative_surd", "0", "-1", "2", 5, "-1.4142", false},
        DecimalRow{"surd_rounds_up_to_a_power_of_ten", "0", "1", "9999", 3, "100", false},
        DecimalRow{"surd_just_below", "0", "1", "9999", 4, "99.99", false},
        // 10²⁰ − √(10⁴⁰ + 1) = −5·10⁻²¹ + 1.25·10⁻⁶¹ − …: the difference of two nearly equal
        // terms keeps all its digits.
        DecimalRow{"cancellation", "100000000000000000000", "-1",
                   "10000000000000000000000000000000000000001", 50,
                   "-4.9999999999999999999999999999999999999998750000000E-21", false},
        DecimalRow{"cancellation_rounded_to_a_power_of_ten", "100000000000000000000", "-1",
                   "10000000000000000000000000000000000000001", 28,
                   "-5.000000000000000000000000000E-21", false},
        // Just below a power of ten, closer than half a unit of the digit after the last kept
        // at the scale one down: a scale taken one too small rounds these up to the power.
        DecimalRow{"one_digit_just_below_a_tenth", "-540/6461", "0", "1", 1, "-0.08", false},
        DecimalRow{"two_digits_just_below_a_hundredth", "76/7757", "0", "1", 2, "0.0098", false},
        DecimalRow{"ten_digits_just_below_a_hundredth", "574158523/57415852321", "0", "1", 10,
                   "0.009999999996", false},
        DecimalRow{"twenty_eight_digits_just_below_a_hundredth",
                   "787847800044533327071939454/78784780004453332707193945431", "0", "1", 28,
                   "0.009999999999999999999999999996", false},
        DecimalRow{"twenty_eight_digits_just_below_a_thousand",
                   "8966584734596434488170688546503/8966584734596434488170688550", "0", "1", 28,
                   "999.9999999999999999999999996", false},
        DecimalRow{"twenty_eight_digits_just_below_ten_thousand",
                   "5920743304503615076589478674341256135547748/"
                   "592074330450361507658947867614530662043",
                   "0", "1", 28, "9999.999999999999999999999997", false},
        // At a power of ten, and rounded up to one.
        DecimalRow{"one_digit_at_a_thousand", "1000", "0", "1", 1, "1E+3", true},
        DecimalRow{"two_digits_at_a_hundredth", "1/100", "0", "1", 2, "0.01", true},
        DecimalRow{"ten_digits_just_above_one", "10000000001/10000000000", "0", "1", 10,
                   "1.000000000", false},
        DecimalRow{"twenty_eight_digits_at_ten_to_the_twentieth", "100000000000000000000", "0", "1",
                   28, "100000000000000000000", true},
        DecimalRow{"two_digits_rounded_up_to_a_tenth", "249/2500", "0", "1", 2, "0.10", false},
        // Irrational values on either side of a power of ten.
        DecimalRow{"one_digit_root_rounded_up_to_ten", "0", "1", "99", 1, "1E+1", false},
        DecimalRow{"two_digits_root_below_a_tenth", "0", "1/1000", "9800", 2, "0.099", false},
        DecimalRow{"two_digits_root_rounded_up_to_a_tenth", "0", "1/1000", "9999", 2, "0.10",
                   false},
        DecimalRow{"ten_digits_root_just_below_a_million", "0", "1", "999999999740", 10,
                   "999999.9999", false},
        DecimalRow{"twenty_eight_digits_root_just_below_ten_to_the_twentieth", "0", "1",
                   "9999999999999999999999999996000000000000", 28, "99999999999999999999.99999998",
                   false},
        DecimalRow{"twenty_eight_digits_root_just_above_ten_to_the_twentieth", "0", "1",
                   "10000000000000000000000000004000000000000", 28, "100000000000000000000.0000000",
                   false}),
    [](const testing::TestParamInfo<DecimalRow>& info) { return info.param.name; });

// The equation is given by its coefficients rather than by its root, so these rows also cover the
// way from a, b and c to the rounded decimal.
struct RootDecimalRow {
    std::string name;
    std::string a, b, c;
    long digits;
    DecimalText x1_re, x1_im; // the decimals wanted and whether they are exact
};

void PrintTo(const RootDecimalRow& row, std::ostream* os) {
    *os << row.name;
}

class ExactRootsRootDecimal : public testing::TestWithParam<RootDecimalRow> {};

// Both parts are read from the same exact root, so neither inherits a rounding from the other. A
// real root must still answer for its imaginary part, with "0" marked exact.
TEST_P(ExactRootsRootDecimal, CorrectlyRoundedAtTheDigitsAsked) {
    const RootDecimalRow& row = GetParam();
    const ExactRoots r = exact_roots(q(row.a), q(row.b), q(row.c));
    const DecimalText re = root_decimal(r, Root::first, Part::real, row.digits);
    const DecimalText im = root_decimal(r, Root::first, Part::imaginary, row.digits);
    EXPECT_EQ(re.text, row.x1_re.text);
    EXPECT_EQ(re.exact, row.x1_re.exact);
    EXPECT_EQ(im.text, row.x1_im.text);
    EXPECT_EQ(im.exact, row.x1_im.exact);
}

// In the first row a, b and c are den², −2·num·den and num² for the root num/den, which makes b² −
// 4ac zero; altering any digit of one of them splits the double root. The long numbers are
// adjacent literals that join into one string, so a comma between the pieces would shift every
// later field.
INSTANTIATE_TEST_SUITE_P(
    Equations, ExactRootsRootDecimal,
    testing::Values(
        // The double root 5920743304503615076589478674341256135547748/
        // 592074330450361507658947867614530662043, just below 10⁴.
        RootDecimalRow{"double_root_just_below_ten_thousand",
                       "3505520127782438760127483420264444388079766527245233848983133591530078"
                       "80933849",
                       "-701104025556487752025496683839262481028891429837929380125449910227981"
                       "8649755458328",
                       "3505520127782438760127483418128180422209147771134059952596825325950128"
                       "6956167987871504",
                       28,
                       {"9999.999999999999999999999997", false},
                       {"0", true}},
        // Complex roots whose real part −540/6461 is just below a tenth in magnitude.
        RootDecimalRow{"one_digit_real_part_just_below_a_tenth",
                       "71/12",
                       "90/91",
                       "89/91",
                       1,
                       {"-0.08", false},
                       {"0.4", false}}),
    [](const testing::TestParamInfo<RootDecimalRow>& info) { return info.param.name; });

// A plain TEST, so it runs as ExactRootsDecimal, while the table's rows run as
// Values/ExactRootsDecimal; a filter for one name does not select the other.
TEST(ExactRootsDecimal, DigitsOutOfRangeFail) {
    // Zero digits must be refused with this very exception type, as any other type fails the check
    // too.
    EXPECT_THROW(surd_decimal(1, 1, 2, 0), std::out_of_range);
    // The upper limit itself is not pinned down, just that two million lies beyond it.
    EXPECT_THROW(surd_decimal(1, 1, 2, 2'000'000), std::out_of_range);
}

struct DigitsRow {
    std::string name;
    std::string a, b, c, value;
    // most caps the answer and right is the count expected, so right never exceeds most in a row.
    long most, right;
};

void PrintTo(const DigitsRow& row, std::ostream* os) {
    *os << row.name;
}

class ExactRootsDigitsRight : public testing::TestWithParam<DigitsRow> {};

// The value may belong to either root: the golden rows match (3 + √5)/2, and other_root matches (3
// − √5)/2 of the same equation.
TEST_P(ExactRootsDigitsRight, WithinHalfAUnitOfTheLastDigit) {
    const DigitsRow& row = GetParam();
    EXPECT_EQ(digits_right(exact_roots(q(row.a), q(row.b), q(row.c)), q(row.value), row.most),
              row.right);
}

// A digit counts while the error is at most half a unit of that digit's place in the root. For
// golden_truncated the error is about 8.5·10⁻¹⁶: over the 5·10⁻¹⁶ allowed at 16 digits, under the
// 5·10⁻¹⁵ allowed at 15, hence 15. small_root is off by 1.68·10⁻²¹ in its leading factor, within
// 5·10⁻²¹, so it earns 21 digits though 20 are written. An exact hit returns the cap, even for the
// root 0, whereas a value merely near 0 gets none.
INSTANTIATE_TEST_SUITE_P(
    Values, ExactRootsDigitsRight,
    testing::Values(
        // (3 + √5)/2 = 2.6180339887498948482…: 2.618033988749895 is its 16 digits rounded.
        DigitsRow{"golden_rounded", "1", "-3", "1", "2618033988749895/1000000000000000", 28, 16},
        DigitsRow{"golden_truncated", "1", "-3", "1", "2618033988749894/1000000000000000", 28, 15},
        // 0.381966011250105 is 15 digits of (3 − √5)/2 = 0.38196601125010515…
        DigitsRow{"other_root", "1", "-3", "1", "381966011250105/1000000000000000", 28, 15},
        DigitsRow{"exact", "1", "-5", "6", "3", 28, 28},
        DigitsRow{"capped", "1", "-3", "1",
                  "2618033988749894848204586834365638/"
                  "1000000000000000000000000000000000",
                  20, 20},
        // Half a unit exactly is still right: 2.5 rounds to 2 (or 3) at one digit.
        DigitsRow{"half_a_unit", "1", "-5", "6", "5/2", 28, 1},
        DigitsRow{"not_a_root", "1", "-5", "6", "15/10000000000", 28, 0},
        // 9.96 is within half a unit of the third digit of the root 10, whose leading digit
        // stands a place higher than its own.
        DigitsRow{"across_a_power_of_ten", "1", "-10", "0", "996/100", 28, 3},
        // √2·10⁻²⁰ = 1.41421356237309504880168…·10⁻²⁰.
        DigitsRow{"small_root", "1", "0", "-2/10000000000000000000000000000000000000000",
                  "14142135623730950488/1000000000000000000000000000000000000000", 28, 21},
        DigitsRow{"root_zero", "1", "-1", "0", "0", 28, 28},
        DigitsRow{"near_root_zero", "1", "-1", "0", "1/1000000", 28, 0},
        DigitsRow{"complex", "1", "0", "1", "0", 28, 0}),
    [](const testing::TestParamInfo<DigitsRow>& info) { return info.param.name; });

} // namespace
