// SPDX-License-Identifier: GPL-3.0-or-later
// Frc: its text grammar, exact arithmetic, and the correctly rounded conversion to double.
#include "errors.h"
#include "frc.h"
#include "typed_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>

namespace {

using nelmora::ArithmeticError;
using nelmora::ConversionError;
using nelmora::Frc;
using nelmora::RangeError;

// Rows print as their names in failure reports.
template <class Row>
requires requires(const Row& r) {
    // The constraint limits the template to types with a member called name; other types keep
    // GoogleTest's usual printing.
    r.name;
}
// A plain overload for one row type, such as those below, is preferred to this template, so the
// two can stand side by side without ambiguity.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// Makes the row's name the last part of the test's name. GoogleTest accepts letters, digits and
// underscores there and needs names to be unique within a table, so new rows must keep to that.
template <class Row> std::string row_name(const testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

// 2^k as an exact decimal integer text.
std::string pow2(unsigned long k) {
    mpz_class p;
    // Computed by GMP because the tables need powers such as 2^1074, far beyond a machine word.
    mpz_ui_pow_ui(p.get_mpz_t(), 2, k);
    return p.get_str();
}

std::string pow10(unsigned long k) {
    // Built as text, with no conversion from binary, so a power with a million zeros costs little;
    // pow10(3) is "1000".
    return "1" + std::string(k, '0');
}

// ---------------------------------------------------------------------------------------------
// Texts the grammar accepts, and the canonical text they give.

struct TextRow {
    std::string name;
    std::string text;
    // The canonical form: lowest terms, the sign in front, and no denominator when it is 1.
    std::string expected;
};

void PrintTo(const TextRow& row, std::ostream* os) {
    *os << row.name;
}

// An empty fixture that gives the suite its row type.
class FrcFromText : public testing::TestWithParam<TextRow> {};

// The check passes through both reading and printing, so a failure here may lie in either of them.
TEST_P(FrcFromText, GivesLowestTerms) {
    EXPECT_EQ(Frc::from_text(GetParam().text).to_string(), GetParam().expected);
}

// Some rows traced: "1.5e-07" is 15/10^8, which reduces by 5 to 3/20000000. "1.4142135623730950"
// is 14142135623730950/10^16 and reduces by 50, while "2.8284271247461903" ends in 3, shares no
// factor with 10 and keeps its full denominator. The long rows have terms above 2^63, too large
// for a signed 64-bit word.
INSTANTIATE_TEST_SUITE_P(
    Accepted, FrcFromText,
    testing::Values(
        TextRow{"integer", "3", "3"}, TextRow{"negative_integer", "-17", "-17"},
        TextRow{"plus_sign", "+5", "5"}, TextRow{"leading_zeros", "007", "7"},
        TextRow{"negative_zero_has_no_sign", "-0", "0"}, TextRow{"ratio", "1/2", "1/2"},
        TextRow{"ratio_reduced", "4/6", "2/3"}, TextRow{"ratio_negative", "-6/4", "-3/2"},
        TextRow{"ratio_to_integer", "10/5", "2"}, TextRow{"zero_ratio", "0/7", "0"},
        TextRow{"blanks_round_slash", "4 / 6", "2/3"},
        TextRow{"tabs_round_slash", "4\t/\t6", "2/3"},
        TextRow{"blank_before_slash", "-1 /3", "-1/3"}, TextRow{"blank_after_slash", "1/ 3", "1/3"},
        TextRow{"long_numerator", "12345678901234567890/3", "4115226300411522630"},
        TextRow{"long_denominator", "2/12345678901234567890", "1/6172839450617283945"},
        TextRow{"decimal", "2.5", "5/2"}, TextRow{"decimal_point_zero", "5.0", "5"},
        TextRow{"decimal_trailing_point", "5.", "5"}, TextRow{"decimal_leading_point", ".5", "1/2"},
        TextRow{"decimal_negative", "-0.75", "-3/4"}, TextRow{"decimal_small", "0.0001", "1/10000"},
        TextRow{"exponent_plus", "1e+16", "10000000000000000"},
        TextRow{"exponent_capital", "2.5E3", "2500"},
        TextRow{"exponent_negative", "1.5e-07", "3/20000000"},
        TextRow{"exponent_point_only", "-.5e-3", "-1/2000"},
        TextRow{"exponent_leading_zeros", "1e-0000002", "1/100"},
        TextRow{"sqrt8_double_text", "2.8284271247461903", "28284271247461903/10000000000000000"},
        TextRow{"reduced_over_power_of_ten", "1.4142135623730950",
                "282842712474619/200000000000000"}),
    row_name<TextRow>);

// ---------------------------------------------------------------------------------------------
// Texts that are not fractions, each reported with the text itself.

struct RefusedRow {
    std::string name;
    // The error message is expected to repeat this text unchanged, blanks included.
    std::string text;
};

void PrintTo(const RefusedRow& row, std::ostream* os) {
    *os << row.name;
}

class FrcRefusesText : public testing::TestWithParam<RefusedRow> {};

TEST_P(FrcRefusesText, AsNotANumber) {
    // A try block instead of EXPECT_THROW, because the message is checked as well as the type. An
    // exception of another type passes the catch and GoogleTest reports it as a failure.
    try {
        (void)Frc::from_text(GetParam().text);
        // FAIL returns from the test function, which is enough here because a case has a single
        // text.
        FAIL() << "accepted: " << GetParam().text;
    } catch (const ConversionError& e) {
        EXPECT_EQ(std::string(e.what()), "not a number: " + GetParam().text);
    }
}

// The rows mark the edges of the grammar. A sign may stand only at the front of the number or of
// the exponent, blanks only next to the slash, and neither a point nor an exponent goes with a
// slash. Numbers of twenty digits are repeated with a letter behind them, so that the end of the
// text is checked for long values too. "1/0" is absent because it fails with another error, tested
// further down.
INSTANTIATE_TEST_SUITE_P(
    Refused, FrcRefusesText,
    testing::Values(
        RefusedRow{"empty", ""}, RefusedRow{"blank", " "}, RefusedRow{"infinity_word", "inf"},
        RefusedRow{"infinity_long", "Infinity"}, RefusedRow{"nan", "nan"},
        RefusedRow{"two_points", "1..2"}, RefusedRow{"two_slashes", "1/2/3"},
        RefusedRow{"sign_below", "1/-2"}, RefusedRow{"no_denominator", "1/"},
        RefusedRow{"no_numerator", "/2"}, RefusedRow{"decimal_over_integer", "1.5/2"},
        RefusedRow{"exponent_over_integer", "1/2e5"}, RefusedRow{"exponent_in_numerator", "1e5/2"},
        RefusedRow{"lone_point", "."}, RefusedRow{"lone_sign", "-"}, RefusedRow{"two_signs", "+-1"},
        RefusedRow{"empty_exponent", "1e"}, RefusedRow{"signed_empty_exponent", "1e+"},
        RefusedRow{"exponent_without_digits", "e5"}, RefusedRow{"leading_blank", " 1"},
        RefusedRow{"trailing_blank", "1 "}, RefusedRow{"blank_inside", "1 .5"},
        RefusedRow{"hex", "0x10"}, RefusedRow{"underscore", "1_000"}, RefusedRow{"comma", "1,5"},
        RefusedRow{"unicode_minus", "\u22121"}, RefusedRow{"letters", "abc"},
        RefusedRow{"comma_in_denominator", "1/2,5"}, RefusedRow{"blank_after_denominator", "1/2 "},
        RefusedRow{"letter_after_fraction", "2.5x"}, RefusedRow{"comma_after_fraction", "2.5,1"},
        RefusedRow{"letter_after_long_number", "12345678901234567890x"},
        RefusedRow{"letter_after_long_denominator", "1/12345678901234567890x"}),
    row_name<RefusedRow>);

// read_into reports a refusal by returning false and setting problem, where from_text throws.
TEST(FrcText, ReadIntoReplacesTheWholeValueOrNothing) {
    nelmora::InputProblem problem{};
    // A small value read over a GMP one must not leave the GMP one behind, nor the reverse.
    Frc f = Frc::from_text("123456789012345678901234567890/7");
    // ASSERT and not EXPECT, because the steps that follow start from the value read here.
    ASSERT_TRUE(Frc::read_into("-1/2", f, problem));
    EXPECT_EQ(f.to_string(), "-1/2");
    ASSERT_TRUE(Frc::read_into("123456789012345678901234567891/7", f, problem));
    EXPECT_EQ(f.to_string(), "123456789012345678901234567891/7");
    // A refused text leaves the value as it was.
    for (const char* refused : {"1/2,5", "2.5x", "1e", "1/0"}) {
        // After each refusal the old value is compared again, so a reader that stored the
        // numerator before finding fault with the rest would be noticed at the text that caused
        // it.
        EXPECT_FALSE(Frc::read_into(refused, f, problem)) << refused;
        EXPECT_EQ(f.to_string(), "123456789012345678901234567891/7") << refused;
    }
    // Depends on "1/0" being the last text in the list, since problem holds the outcome of the
    // latest refusal. A text added after it would change what is expected here.
    EXPECT_EQ(problem, nelmora::InputProblem::zero_denominator);
}

// A decimal's lowest terms come from counting off the twos and fives its denominator shares
// with its digits: against GMP's own canonical fraction, on digits rich in both factors.
TEST(FrcText, DecimalsReduceAsGmpReducesThem) {
    // A fixed seed, and an engine whose output the C++ standard defines, give the same numbers in
    // every run, so a failure can be repeated.
    std::mt19937_64 rng(20261218);
    for (int i = 0; i < 20000; ++i) {
        const int places = static_cast<int>(rng() % 19);
        // places is at most 18, so the divisor is at least 1, and the two counts together come to
        // at most 18 digits. The digits without the point therefore stay below 10^18, which fits a
        // signed 64-bit word.
        const int whole_digits = static_cast<int>(rng() % (19 - places));
        // n = 2^a · 5^b · m, trimmed to the digits the text may hold.
        mpz_class n = mpz_class(1) << static_cast<unsigned>(rng() % 40);
        mpz_class five = 1;
        mpz_ui_pow_ui(five.get_mpz_t(), 5, rng() % 30);
        // m runs from 1 to 1000, so n isn't zero before it is trimmed.
        n *= five * mpz_class(static_cast<unsigned long>(rng() % 1000 + 1));
        // About one round in four takes plain random digits instead, where few or no factors can
        // be cancelled.
        if (rng() % 4 == 0)
            n = mpz_class(static_cast<unsigned long>(rng()));
        mpz_class limit;
        mpz_ui_pow_ui(limit.get_mpz_t(), 10, static_cast<unsigned long>(places + whole_digits));
        // The remainder keeps the factors of two and five up to the power of ten used, so the
        // trimmed digits are still rich in both. With no digits on either side the limit is 1, n
        // becomes 0 and the text is "0." with or without a minus.
        n %= limit;
        std::string digits = n.get_str();
        // Zeros are put in front until at least one digit stands before the point. With places = 4
        // and n = 25, 4 + 1 − 2 = 3 zeros give "00025", which is then cut into "0.0025".
        digits.insert(0,
                      static_cast<std::size_t>(
                          std::max<int>(0, places + 1 - static_cast<int>(digits.size()))),
                      '0');
        // The sign is drawn separately from the digits, so a negative zero such as "-0.00" can
        // occur too.
        const std::string text =
            (rng() % 2 ? "-" : "") +
            digits.substr(0, digits.size() - static_cast<std::size_t>(places)) + "." +
            digits.substr(digits.size() - static_cast<std::size_t>(places));
        mpz_class den;
        mpz_ui_pow_ui(den.get_mpz_t(), 10, static_cast<unsigned long>(places));
        // The expected value comes from the digits and the power of ten, without reading the
        // decimal text back; only the sign is taken from it.
        mpq_class expected(text[0] == '-' ? mpz_class(-n) : n, den);
        expected.canonicalize();
        // get_str leaves out a denominator of 1, as to_string does, so the texts can be compared
        // directly. ASSERT ends the loop at the first difference instead of reporting thousands.
        ASSERT_EQ(Frc::from_text(text).to_string(), expected.get_str()) << text;
    }
}

TEST(FrcText, RefusesExponentsBeyondTheDecimalRange) {
    // The first two are one step past the largest exponents accepted in the next test, on either
    // side. The third doesn't fit 64 bits, so a reader that let it wrap round could take it for a
    // small exponent.
    for (const std::string text : {"1e1000000", "1e-1000000", "2.5E+99999999999999999999"}) {
        try {
            (void)Frc::from_text(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ConversionError& e) {
            // The words in brackets tell a well-formed number with too large an exponent from a
            // text the grammar refuses.
            EXPECT_EQ(std::string(e.what()), "not a number: " + text + " (exponent out of range)");
        }
    }
}

TEST(FrcText, AcceptsTheLargestExponents) {
    const Frc big = Frc::from_text("1e999999");
    EXPECT_EQ(big.to_string(), pow10(999999));
    // The negative exponent puts the power of ten in the denominator; the sign must still end up
    // on the numerator.
    const Frc small = Frc::from_text("-1e-999999");
    EXPECT_EQ(small.to_string(), "-1/" + pow10(999999));
}

// The size is the point here: reading and printing have to cope with a million digits and give
// them back unchanged.
TEST(FrcText, ConvertsAMillionDigits) {
    const std::string digits(1000000, '7');
    EXPECT_EQ(Frc::from_text(digits).to_string(), digits);
    const std::string fraction(999999, '3');
    // There are 999999 digits after the point and the exponent is 999999, so the two cancel
    // exactly and what remains is the integer made of those digits.
    EXPECT_EQ(Frc::from_text("0." + fraction + "e999999").to_string(), fraction);
}

TEST(FrcText, ZeroDenominatorIsADivisionByZero) {
    // "0/0" is refused like the others, although its numerator is zero, and "-5 / 000" shows that
    // neither blanks nor repeated zeros hide a zero denominator.
    for (const std::string text : {"1/0", "0/0", "-5 / 000"}) {
        try {
            (void)Frc::from_text(text);
            // ADD_FAILURE lets the loop go on to the remaining texts, where FAIL would leave the
            // test.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ArithmeticError& e) {
            EXPECT_STREQ(e.what(), "division by zero") << text;
        }
    }
    // Building an mpq_class from two integers doesn't check the denominator, and canonicalising
    // such a value in GMP is a division by zero. Frc therefore has to notice the zero before it
    // reduces.
    EXPECT_THROW(Frc(mpq_class(mpz_class(1), mpz_class(0))), ArithmeticError);
}

TEST(FrcText, ValuesFromPartsAreCanonical) {
    // The fraction 6/(−4) is deliberately left uncanonical: Frc has to divide out the 2 and move
    // the sign to the numerator itself.
    EXPECT_EQ(Frc(mpq_class(mpz_class(6), mpz_class(-4))).to_string(), "-3/2");
    EXPECT_EQ(Frc::from_integer(mpz_class("-" + pow10(40))).to_string(), "-" + pow10(40));
}

// ---------------------------------------------------------------------------------------------
// Exact arithmetic.

struct ArithmeticRow {
    std::string name;
    // One signature for unary and binary operations, so that a single table serves them all.
    std::function<Frc(const Frc&, const Frc&)> op;
    std::string a;
    // Parsed for unary operations too, although they ignore it, so those rows still need a valid
    // text and use "0".
    std::string b;
    std::string expected;
};

void PrintTo(const ArithmeticRow& row, std::ostream* os) {
    *os << row.name;
}

class FrcArithmetic : public testing::TestWithParam<ArithmeticRow> {};

// Operands and result pass through text, so the comparison also demands that a result is in lowest
// terms.
TEST_P(FrcArithmetic, IsExact) {
    const auto& row = GetParam();
    const Frc result = row.op(Frc::from_text(row.a), Frc::from_text(row.b));
    EXPECT_EQ(result.to_string(), row.expected);
}

const auto add = [](const Frc& a, const Frc& b) { return a + b; };
const auto subtract = [](const Frc& a, const Frc& b) { return a - b; };
const auto multiply = [](const Frc& a, const Frc& b) { return a * b; };
const auto divide = [](const Frc& a, const Frc& b) { return a / b; };
// The unnamed second parameter makes a unary operation fit the row's signature.
const auto negate = [](const Frc& a, const Frc&) { return -a; };
const auto square = [](const Frc& a, const Frc&) { return a.square(); };
const auto absolute = [](const Frc& a, const Frc&) { return a.abs(); };

// Several rows check the reduction after the operation: 4 · 3/8 = 12/8 must print as 3/2, 1/2 +
// 1/2 as 1, and −3 divided by −6 as 1/2 with the divisor's sign gone from the denominator.
// Squaring −10^30 gives 10^60, a result far larger than a machine word.
INSTANTIATE_TEST_SUITE_P(
    Operations, FrcArithmetic,
    testing::Values(ArithmeticRow{"add", add, "1/2", "1/3", "5/6"},
                    ArithmeticRow{"add_integers", add, "2", "-5", "-3"},
                    ArithmeticRow{"add_integer_and_fraction", add, "2", "-1/3", "5/3"},
                    ArithmeticRow{"subtract_integers", subtract, "3", "10", "-7"},
                    ArithmeticRow{"multiply_integers", multiply, "-4", "6", "-24"},
                    ArithmeticRow{"multiply_integer_by_fraction", multiply, "4", "3/8", "3/2"},
                    ArithmeticRow{"divide_integers", divide, "6", "-4", "-3/2"},
                    ArithmeticRow{"add_to_integer", add, "1/2", "1/2", "1"},
                    ArithmeticRow{"add_opposites", add, "-2/3", "2/3", "0"},
                    ArithmeticRow{"subtract", subtract, "1/2", "3/4", "-1/4"},
                    ArithmeticRow{"subtract_decimals", subtract, "1", "1.00", "0"},
                    ArithmeticRow{"multiply", multiply, "2/3", "-9/4", "-3/2"},
                    ArithmeticRow{"multiply_by_zero", multiply, "-7/3", "0", "0"},
                    ArithmeticRow{"divide", divide, "1/2", "-1/4", "-2"},
                    ArithmeticRow{"divide_zero", divide, "0", "-2", "0"},
                    ArithmeticRow{"divide_negative_by_negative", divide, "-3", "-6", "1/2"},
                    ArithmeticRow{"negate", negate, "5/2", "0", "-5/2"},
                    ArithmeticRow{"negate_zero", negate, "0", "0", "0"},
                    ArithmeticRow{"square", square, "-2/3", "0", "4/9"},
                    ArithmeticRow{"square_large", square, "-" + pow10(30), "0", pow10(60)},
                    ArithmeticRow{"abs_negative", absolute, "-5/2", "0", "5/2"},
                    ArithmeticRow{"abs_positive", absolute, "5/2", "0", "5/2"}),
    row_name<ArithmeticRow>);

TEST(FrcArithmetic, DivisionByZeroFails) {
    // Zero is among the dividends because 0/0 has to fail as well and not give 0. The divisor is
    // written "0/5", a zero that shows as such through its numerator.
    for (const std::string dividend : {"1", "0", "-1/2"}) {
        try {
            (void)(Frc::from_text(dividend) / Frc::from_text("0/5"));
            ADD_FAILURE() << dividend << " / 0 gave a value";
        } catch (const ArithmeticError& e) {
            EXPECT_STREQ(e.what(), "division by zero");
        }
    }
}

TEST(FrcArithmetic, SignComparesWithZero) {
    EXPECT_EQ(Frc::from_text("-1/1000").sign(), -1);
    EXPECT_EQ(Frc::from_text("-0").sign(), 0);
    // The value is far below the smallest double, yet its sign is still 1, so the sign can't be
    // taken from a conversion to double.
    EXPECT_EQ(Frc::from_text("1e-999999").sign(), 1);
}

// ---------------------------------------------------------------------------------------------
// To double: the nearest double, ties to even, subnormals included.

struct DoubleRow {
    std::string name;
    std::string text;
    // An exact expectation: the tests allow no tolerance, since a correctly rounded result has
    // just one value.
    double expected;
};

void PrintTo(const DoubleRow& row, std::ostream* os) {
    *os << row.name;
}

class FrcToDouble : public testing::TestWithParam<DoubleRow> {};

TEST_P(FrcToDouble, IsCorrectlyRounded) {
    const double d = Frc::from_text(GetParam().text).to_double();
    EXPECT_EQ(d, GetParam().expected);
    // 0.0 and −0.0 compare equal, so the sign bit is checked separately; without this a negative
    // value that rounds to zero could lose its sign unnoticed.
    EXPECT_EQ(std::signbit(d), std::signbit(GetParam().expected));
}

// m * 2^k as an exact integer text.
std::string times_pow2(unsigned long m, unsigned long k) {
    mpz_class v(m);
    // Shifts v left by k bits in place, the same as multiplying by 2^k.
    mpz_mul_2exp(v.get_mpz_t(), v.get_mpz_t(), k);
    return v.get_str();
}

// The value of an integer text less one tenth, as a fraction text.
std::string tenth_below(const std::string& integer) {
    // n − 1/10 is written as (10n − 1)/10, so 5 gives "49/10". Used to step just below a tie
    // without landing on another one.
    const mpz_class num = mpz_class(integer) * 10 - 1;
    return num.get_str() + "/10";
}

// From 2^53 up to 2^54 neighbouring doubles are 2 apart, so 2^53 + 1 is the first integer that
// lies halfway between two of them.
const std::string two53 = pow2(53);

// Ties go to the even significand: 2^53 + 1 falls to 2^53, and 2^53 + 3 rises to 2^53 + 4. Below
// the normal range the unit is 2^−1074, so 3/2^1075 is 1.5 units and 5/2^1075 is 2.5, and both
// give 2. (2^53 − 1)/2^1075 lies halfway between the largest subnormal and DBL_MIN and has to
// cross into the normal range. Zeros added to a denominator's text multiply it by a power of ten:
// 1000001 over 2^1075 · 10^6 is just above the tie.
INSTANTIATE_TEST_SUITE_P(
    Rounding, FrcToDouble,
    testing::Values(
        DoubleRow{"zero", "0", 0.0}, DoubleRow{"third", "1/3", 0x1.5555555555555p-2},
        DoubleRow{"negative_third", "-1/3", -0x1.5555555555555p-2}, DoubleRow{"tenth", "1/10", 0.1},
        DoubleRow{"tie_down_to_even", "9007199254740993", 9007199254740992.0},
        DoubleRow{"tie_up_to_even", "9007199254740995", 9007199254740996.0},
        DoubleRow{"negative_tie_up_to_even", "-9007199254740995", -9007199254740996.0},
        DoubleRow{"just_above_tie", "90071992547409930000000000000001/10000000000000000",
                  9007199254740994.0},
        DoubleRow{"just_below_tie", "90071992547409929999999999999999/10000000000000000",
                  9007199254740992.0},
        DoubleRow{"tie_above_one_down_to_even", "9007199254740993/" + two53, 1.0},
        DoubleRow{"tie_above_one_up_to_even", "9007199254740995/" + two53, 1.0 + 0x1p-51},
        DoubleRow{"smallest_normal", "1/" + pow2(1022), DBL_MIN},
        DoubleRow{"largest_subnormal", "4503599627370495/" + pow2(1074), DBL_MIN - DBL_TRUE_MIN},
        DoubleRow{"tie_into_normal", "9007199254740991/" + pow2(1075), DBL_MIN},
        DoubleRow{"smallest_subnormal", "1/" + pow2(1074), DBL_TRUE_MIN},
        DoubleRow{"negative_smallest_subnormal", "-1/" + pow2(1074), -DBL_TRUE_MIN},
        DoubleRow{"smallest_subnormal_tie", "1/" + pow2(1075), 0.0},
        DoubleRow{"negative_smallest_subnormal_tie", "-1/" + pow2(1075), -0.0},
        DoubleRow{"just_above_smallest_subnormal_tie", "1000001/" + pow2(1075) + "000000",
                  DBL_TRUE_MIN},
        DoubleRow{"subnormal_tie_up_to_even", "3/" + pow2(1075), 2 * DBL_TRUE_MIN},
        DoubleRow{"subnormal_tie_down_to_even", "5/" + pow2(1075), 2 * DBL_TRUE_MIN},
        DoubleRow{"far_below_subnormals", "1/" + pow10(400), 0.0},
        DoubleRow{"largest", times_pow2(9007199254740991, 971), DBL_MAX},
        DoubleRow{"negative_largest", "-" + times_pow2(9007199254740991, 971), -DBL_MAX},
        DoubleRow{"just_below_largest_tie", tenth_below(times_pow2(18014398509481983, 970)),
                  DBL_MAX}),
    row_name<DoubleRow>);

// Million-digit terms: the remainder of the division still decides a near tie. Built here rather
// than in a table, so that only this test pays for them.
TEST(FrcToDouble, HugeTermsRoundCorrectly) {
    // The common scale is 10^1000000. It cancels in an exact tie, but with 1 added to the
    // numerator the difference from the tie lies about a million digits down.
    const mpz_class scale(pow10(1000000));
    const mpz_class two53(pow2(53));
    struct Case {
        const char* name;
        mpz_class num;
        mpz_class den;
        double expected;
    };
    // (2^53 + 1)/2^53 is 1 + 2^−53, halfway between 1 and 1 + 2^−52, so the tie goes to the even
    // 1.0. The smallest excess must lift it to 1 + 2^−52, which a conversion that looked at the
    // leading digits alone would miss. The fractions aren't reduced here; that is left to the
    // constructor of Frc.
    const Case cases[] = {
        {"third", scale + 1, 3 * scale, 1.0 / 3.0},
        {"tie", (two53 + 1) * scale, two53 * scale, 1.0},
        {"just_above_tie", (two53 + 1) * scale + 1, two53 * scale, 1.0 + 0x1p-52},
        {"just_below_tie", (two53 + 1) * scale - 1, two53 * scale, 1.0},
        {"negative_just_above_tie", -((two53 + 1) * scale + 1), two53 * scale, -1.0 - 0x1p-52},
        {"tiny", mpz_class(1), scale, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Frc(mpq_class(c.num, c.den)).to_double(), c.expected) << c.name;
    // 10^1000000 is far above 2^1024, where the range of a double ends. The line after it asks the
    // same of a fraction whose denominator isn't 1.
    EXPECT_THROW((void)Frc::from_integer(scale).to_double(), RangeError);
    EXPECT_THROW((void)Frc(mpq_class(scale, mpz_class(3))).to_double(), RangeError);
}

// Decimal texts, against the C library's correctly rounded strtod.
class FrcToDoubleLikeStrtod : public testing::TestWithParam<TypedText> {};

TEST_P(FrcToDoubleLikeStrtod, FromDecimalText) {
    const std::string& text = GetParam().text;
    // strtod reads the point according to the C locale, and a program that doesn't change it runs
    // in "C", where the point is a full stop.
    const double expected = std::strtod(text.c_str(), nullptr);
    const double d = Frc::from_text(text).to_double();
    EXPECT_EQ(d, expected) << text;
    // Equality would accept a zero with the wrong sign, so the sign bits are compared too.
    EXPECT_EQ(std::signbit(d), std::signbit(expected)) << text;
}

// Neighbouring texts lie on the two sides of a border. The long one ending in 125 is exactly 1 +
// 2^−53, a tie that gives 1; ending in 124 it also gives 1, and ending in 126 it gives 1 + 2^−52.
// Likewise 2.4703282292062327e-324 is just under half the smallest subnormal and becomes 0, while
// the text ending in 328 becomes that subnormal.
INSTANTIATE_TEST_SUITE_P(
    Decimals, FrcToDoubleLikeStrtod,
    testing::Values("0.1", "0.3", "-2.5", "123.456", "1e23", "8.98846567431158e307",
                    "1.7976931348623157e308", "1.7976931348623158e308", "2.2250738585072011e-308",
                    "2.2250738585072012e-308", "1e-320", "4.9406564584124654e-324",
                    "2.4703282292062327e-324", "2.4703282292062328e-324",
                    "1.00000000000000011102230246251565404236316680908203125",
                    "1.00000000000000011102230246251565404236316680908203124",
                    "1.00000000000000011102230246251565404236316680908203126",
                    "-7.3177701707893310e+15", "9007199254740993.000000000000000000001"));

// Values that round to 2^1024 or beyond have no double.
class FrcTooLargeForADouble : public testing::TestWithParam<TypedText> {};

// The conversion has to fail instead of returning infinity, which is what strtod gives for such
// texts.
TEST_P(FrcTooLargeForADouble, FailsWithRangeError) {
    try {
        (void)Frc::from_text(GetParam().text).to_double();
        // The text is cut to 40 characters because a value such as 2^1024 has 309 digits.
        ADD_FAILURE() << "converted: " << GetParam().text.substr(0, 40);
    } catch (const RangeError& e) {
        EXPECT_STREQ(e.what(), "too large for a double");
    }
}

// 1.7976931348623159e308 is just past the border: the text ending in 158 is among the decimals
// above that still convert, to the largest double.
INSTANTIATE_TEST_SUITE_P(
    Overflow, FrcTooLargeForADouble,
    testing::Values(pow2(1024), "-" + pow2(1024),
                    // The largest double plus half its last unit: the tie goes to the even 2^1024.
                    times_pow2(18014398509481983, 970), "1.7976931348623159e308", "1e309",
                    "-1e400"));

// The exact square root is there only for squares of fractions in lowest terms.
TEST(FrcExactSqrt, OnlyForSquaresOfFractions) {
    const struct {
        const char* text;
        // Empty where the value has no rational root, whether it is negative or just not a square.
        std::optional<std::string> root;
    } rows[] = {
        {"1/36", "1/6"},
        {"4/9", "2/3"},
        {"8/2", "2"}, // a square once reduced
        {"0", "0"},
        {"10000000000000000000200000000000000000001", "100000000000000000001"},
        {"1/2", std::nullopt},
        {"2/9", std::nullopt},
        {"9/2", std::nullopt},
        {"-4", std::nullopt},
        {"10000000000000000000200000000000000000000", std::nullopt},
    };
    // The long value is (10^20 + 1)² = 10^40 + 2·10^20 + 1, and the one in the last row is smaller
    // by 1; a root taken through a double couldn't tell them apart. "1/2", "2/9" and "9/2" have
    // one term that is a square and one that isn't, so both have to be tested.
    for (const auto& row : rows) {
        const auto root = Frc::from_text(row.text).exact_sqrt();
        // An absent root becomes an empty optional, so one comparison covers both a wrong root and
        // a root given where none is expected.
        EXPECT_EQ(root ? std::optional(root->to_string()) : std::nullopt, row.root) << row.text;
    }
}

// Fractions whose terms fit a machine word are worked on inline; every operation on them must
// give what GMP's own fraction arithmetic gives, also where a sum or product leaves the word.
TEST(FrcInline, AgreesWithGmpFractions) {
    std::mt19937_64 rng(20261216);
    const auto term = [&rng]() -> mpz_class {
        // The edges sit where word arithmetic overflows. 3037000499 is the largest integer whose
        // square is below 2^63, and 3037000500 is the first past it; 4294967296 is 2^32, whose
        // square needs more than 64 bits; the last three are 2^63 − 1, 2^63 − 2 and 2^63, on both
        // sides of the signed limit.
        const mpz_class edges[] = {1,
                                   2,
                                   3,
                                   6,
                                   7,
                                   10,
                                   mpz_class("4294967296"),
                                   mpz_class("3037000499"),
                                   mpz_class("3037000500"),
                                   mpz_class("9223372036854775807"),
                                   mpz_class("9223372036854775806"),
                                   mpz_class("9223372036854775808")};
        switch (rng() % 6) {
        case 0:
            return edges[rng() % std::size(edges)];
        case 1:
            return mpz_class(std::to_string(rng() % 1000 + 1));
        case 2:
            // The random shift of 0 to 63 bits spreads the values over all lengths, where plain
            // random numbers would nearly all be long. The result can be 0.
            return mpz_class(std::to_string(rng() >> (rng() % 64)));
        case 3:
            // Powers of two, the denominators of every root taken through a double, and
            // numbers with many factors of two: their gcds take a shortcut.
            return mpz_class(1) << static_cast<unsigned>(rng() % 63);
        case 4:
            return mpz_class(std::to_string(rng() % 1000 + 1)) << static_cast<unsigned>(rng() % 50);
        default:
            // Dropping one bit keeps the value below 2^63, so it still fits a signed word.
            return mpz_class(std::to_string(rng() >> 1));
        }
    };
    const auto fraction = [&]() {
        mpz_class den = term();
        // A term can come out as 0, which a denominator may not be.
        if (den == 0)
            den = 1;
        // Subtracting 1 now and then makes a numerator of 0 out of 1, and moves values at an edge
        // to just below it.
        mpq_class q(term() - (rng() % 3 == 0 ? 1 : 0), den);
        if (rng() % 2)
            q = -q;
        // GMP's fraction arithmetic requires canonical operands, and the expected texts are
        // compared literally, so this has to come before the value is used.
        q.canonicalize();
        return q;
    };
    // Counts the differences reported, so that one broken operation doesn't fill the log with a
    // hundred thousand lines.
    int mismatches = 0;
    for (int i = 0; i < 100000 && mismatches < 5; ++i) {
        const mpq_class x = fraction();
        const mpq_class y = fraction();
        const Frc a(x), b(y);
        // Each pair holds what Frc gives and what GMP gives, as text. For y = 0 the division is
        // skipped on both sides, as Frc would throw and GMP would divide by zero, and two empty
        // texts are compared. The last pair compares the difference between the bit lengths of
        // numerator and denominator; GMP counts 0 as one bit long, and Frc has to agree.
        const std::pair<std::string, std::string> results[] = {
            {(a + b).to_string(), mpq_class(x + y).get_str()},
            {(a - b).to_string(), mpq_class(x - y).get_str()},
            {(a * b).to_string(), mpq_class(x * y).get_str()},
            {sgn(y) == 0 ? "" : (a / b).to_string(), sgn(y) == 0 ? "" : mpq_class(x / y).get_str()},
            {a.square().to_string(), mpq_class(x * x).get_str()},
            {(-a).to_string(), mpq_class(-x).get_str()},
            {a.abs().to_string(), mpq_class(abs(x)).get_str()},
            {std::to_string(a.sign()), std::to_string(sgn(x))},
            {std::to_string(a.numerator_bits() - a.denominator_bits()),
             std::to_string(static_cast<long>(mpz_sizeinbase(x.get_num_mpz_t(), 2)) -
                            static_cast<long>(mpz_sizeinbase(x.get_den_mpz_t(), 2)))},
        };
        for (const auto& [got, expected] : results) {
            // The count rises only for a pair that differs, since && evaluates its right side only
            // then. The limit is checked here as well as in the loop, because one round can bring
            // several differences.
            if (got != expected && ++mismatches <= 5)
                ADD_FAILURE() << x.get_str() << " and " << y.get_str() << ": " << got
                              << " instead of " << expected;
        }
        // Reads the same value back from its text, so that the way in through from_text is tried
        // on these edges as well as the constructor from an mpq_class.
        EXPECT_EQ(Frc::from_text(x.get_str()).to_string(), x.get_str());
    }
}

} // namespace
