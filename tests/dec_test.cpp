// SPDX-License-Identifier: GPL-3.0-or-later
// Dec in the calculator's own context: the exponents and texts users see, the failures that
// abort a solve, and the bridge to binary doubles. The decTest runner covers the arithmetic in
// other contexts; these are the cases it does not reach.
#include "dec.h"
#include "errors.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace nelmora {
namespace {

// Keeps every digit and the exponent as written, without rounding to the context's 28 digits, so
// operands reach the operation exact. Text that is not a number raises ConversionError.
Dec num(const std::string& text) {
    return Dec::from_text(text);
}

enum class Op { add, subtract, multiply, divide, negate, square, abs, text, integer };

// One operation and its result as text. Operations on a single operand leave b empty, and run does
// not read it for them.
struct SystemCase {
    const char* name;
    Op op;
    std::string a;
    std::string b;
    // Compared as text, so trailing zeros and the sign of zero count: "0.0" and "0.00" are
    // different results.
    std::string expected;
};

std::string run(const SystemCase& c) {
    switch (c.op) {
    case Op::add:
        return (num(c.a) + num(c.b)).to_string();
    case Op::subtract:
        return (num(c.a) - num(c.b)).to_string();
    case Op::multiply:
        return (num(c.a) * num(c.b)).to_string();
    case Op::divide:
        return (num(c.a) / num(c.b)).to_string();
    case Op::negate:
        return (-num(c.a)).to_string();
    case Op::square:
        return num(c.a).square().to_string();
    case Op::abs:
        return num(c.a).abs().to_string();
    case Op::text:
        return num(c.a).to_string();
    case Op::integer:
        // Goes through mpz_class instead of num, so for this operation the operand must be a plain
        // whole number without point or exponent.
        return Dec::from_integer(mpz_class(c.a)).to_string();
    }
    // Every enumerator returns above; this gives a defined result for a value outside the
    // enumeration. A new Op needs its own case, or it ends here with an empty text.
    return {};
}

class SystemContext : public testing::TestWithParam<SystemCase> {};

TEST_P(SystemContext, GivesTheExactText) {
    EXPECT_EQ(run(GetParam()), GetParam().expected);
}

// One digit more than the 28 that arithmetic keeps, so it shows that from_integer does not round
// while square does.
const std::string digits29 = "12345678901234567890123456789";

INSTANTIATE_TEST_SUITE_P(
    Dec, SystemContext,
    testing::Values(
        SystemCase{"QuotientKeepsIdealExponent", Op::divide, "6.0", "2", "3.0"},
        SystemCase{"ExactQuotientIsWhole", Op::divide, "4", "2", "2"},
        SystemCase{"QuotientGainsPlaces", Op::divide, "2.0", "4", "0.5"},
        SystemCase{"DifferenceKeepsSmallerExponent", Op::subtract, "1", "1.00", "0.00"},
        SystemCase{"InexactQuotientHas28Digits", Op::divide, "1", "3",
                   "0.3333333333333333333333333333"},
        SystemCase{"ZeroQuotientTakesSignOfDivisor", Op::divide, "0.0", "-2", "-0.0"},
        SystemCase{"ZeroSumIsPositive", Op::add, "1", "-1.0", "0.0"},
        SystemCase{"NegatedZeroIsPositive", Op::negate, "0", "", "0"},
        SystemCase{"NegatedNegativeZeroIsPositive", Op::negate, "-0.00", "", "0.00"},
        SystemCase{"ZeroProductKeepsSign", Op::multiply, "2.5", "-0", "-0.0"},
        SystemCase{"LargeIntegerStaysExact", Op::integer, digits29, "", digits29},
        SystemCase{"NegativeIntegerStaysExact", Op::integer, "-" + digits29, "", "-" + digits29},
        SystemCase{"SquareOfLargeIntegerRounds", Op::square, digits29, "",
                   "1.524157875323883675049535156E+56"},
        SystemCase{"SquareRoundsTwice", Op::square, "21903783360510804767", "",
                   "4.797757255041900035115074758E+38"},
        SystemCase{"LargeExponentTextIsScientific", Op::text, "1e+16", "", "1E+16"},
        SystemCase{"SmallExponentTextIsPlain", Op::text, "2e-05", "", "0.00002"},
        SystemCase{"TextIsNotRounded", Op::text, "1.00000000000000000000000000001", "",
                   "1.00000000000000000000000000001"},
        SystemCase{"InfinityWord", Op::text, "-inf", "", "-Infinity"},
        SystemCase{"NaNPayload", Op::text, "nan22", "", "NaN22"},
        SystemCase{"TieRoundsToEvenDown", Op::add, "1.000000000000000000000000000", "5E-28",
                   "1.000000000000000000000000000"},
        SystemCase{"TieRoundsToEvenUp", Op::add, "1.000000000000000000000000001", "5E-28",
                   "1.000000000000000000000000002"},
        SystemCase{"FarApartExponentsAdd", Op::add, "1E+999999", "1E-999999",
                   "1.000000000000000000000000000E+999999"},
        SystemCase{"FarSmallAddendBreaksTie", Op::add, "10000000000000000000000000005", "1E-999999",
                   "1.000000000000000000000000001E+28"},
        SystemCase{"FarSmallSubtrahendBreaksTie", Op::subtract, "10000000000000000000000000015",
                   "1E-999999", "1.000000000000000000000000001E+28"},
        SystemCase{"SubnormalQuotientIsKept", Op::divide, "1E-999999", "1E+10", "1E-1000009"},
        SystemCase{"UnderflowGivesClampedZero", Op::multiply, "1E-999999", "1E-999999",
                   "0E-1000026"},
        SystemCase{"AbsoluteValueKeepsExponent", Op::abs, "-2.50", "", "2.50"},
        SystemCase{"AbsoluteValueOfInfinity", Op::abs, "-Infinity", "", "Infinity"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    // Runs inside the test's try block, so the operands are parsed there too and the result of the
    // operation is dropped.
    std::function<void()> action;
    // The whole of what(), not a part of it.
    std::string message;
};

class TrappedCondition : public testing::TestWithParam<FailureCase> {};

TEST_P(TrappedCondition, FailsWithItsMessage) {
    try {
        GetParam().action();
        // FAIL records the failure and returns from the test, so the handler below does not see
        // it. An exception of another type leaves the test and GoogleTest reports it as a failure.
        FAIL() << "no failure raised";
    } catch (const ArithmeticError& error) {
        EXPECT_EQ(error.what(), GetParam().message);
    }
}

// Zero by zero is an invalid operation, while any other number by zero is a division by zero. The
// messages name the kind of operands rather than their text: 0 / 0.0 reads "0 / 0", and -Infinity
// loses its sign. The square of 1E+500000 would be 1E+1000000, just past the largest exponent,
// 999999.
INSTANTIATE_TEST_SUITE_P(
    Dec, TrappedCondition,
    testing::Values(FailureCase{"ZeroByZero", [] { num("0") / num("0.0"); },
                                "invalid operation: 0 / 0"},
                    FailureCase{"ByZero", [] { num("1") / num("-0"); }, "division by zero"},
                    FailureCase{"SignOfNaN", [] { num("NaN").sign(); },
                                "invalid operation: comparison with NaN"},
                    FailureCase{"InfinityMinusInfinity", [] { num("Infinity") - num("Inf"); },
                                "invalid operation: Infinity - Infinity"},
                    FailureCase{"ZeroTimesInfinity", [] { num("0") * num("-Infinity"); },
                                "invalid operation: 0 * Infinity"},
                    FailureCase{"SignallingNaN", [] { num("1") + num("sNaN33"); },
                                "invalid operation: signalling NaN"},
                    FailureCase{"Overflow", [] { num("9E+999999") * num("10"); }, "overflow"},
                    FailureCase{"OverflowOfSquare", [] { num("1E+500000").square(); }, "overflow"},
                    FailureCase{"OverflowOfHugeExponent",
                                [] { num("1e99999999999999999999") + num("1"); }, "overflow"}),
    [](const auto& info) { return std::string(info.param.name); });

class NotANumber : public testing::TestWithParam<std::string> {};

// The expected message passes through the same quote_for_message as the real one, so this checks
// that the text is named, not how long or odd texts are quoted.
TEST_P(NotANumber, FailsNamingTheText) {
    try {
        num(GetParam());
        FAIL() << "accepted";
    } catch (const ConversionError& error) {
        // A NUL byte ends what(), so compare as C strings.
        EXPECT_STREQ(error.what(),
                     ("not a number: " + detail::quote_for_message(GetParam())).c_str());
    }
}

// The explicit length 2 keeps the NUL in the string; without it the text would be "1", a valid
// number. The last text is wrong only at its final character, after 100,000 good digits. With no
// name generator the cases are numbered by position, so inserting one renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Dec, NotANumber,
                         testing::Values("", "1..2", " 1", "1 ", "1e", "e5", "--1", "+", ".", "1e+",
                                         "0x10", "Infinit", "NaN1.5", "sNaN-1",
                                         std::string("1\0", 2), "\xd0\x86", "1,5",
                                         std::string(100000, '7') + "x"));

struct DoubleCase {
    const char* name;
    std::string text;
    double expected;
};

class ToDouble : public testing::TestWithParam<DoubleCase> {};

TEST_P(ToDouble, IsTheNearestDouble) {
    const double got = num(GetParam().text).to_double();
    // Compared without a tolerance: the conversion must round correctly, and a neighbouring double
    // fails.
    EXPECT_EQ(got, GetParam().expected);
    // 0.0 and -0.0 compare equal, so the sign of a zero needs a check of its own.
    EXPECT_EQ(std::signbit(got), std::signbit(GetParam().expected));
}

constexpr double inf = std::numeric_limits<double>::infinity();

// From 2^53 = 9007199254740992 to 2^54 doubles are 2 apart, so 9007199254740993 is a tie that goes
// to the even significand, ...992, and ...995 goes up to ...996. With a 1 after 850 zeros the
// first is past the tie and must give ...994; a conversion that drops far digits would give
// ...992. Half the smallest subnormal lies between the two texts near 2.47e-324, so one becomes 0
// and the other 5e-324. Values out of range become infinity or a signed zero here, where Dec's own
// arithmetic raises overflow.
INSTANTIATE_TEST_SUITE_P(
    Dec, ToDouble,
    testing::Values(DoubleCase{"Tenth", "0.1", 0.1}, DoubleCase{"NegativeZero", "-0.000", -0.0},
                    DoubleCase{"TieToEvenDown", "9007199254740993", 9007199254740992.0},
                    DoubleCase{"TieToEvenUp", "9007199254740995", 9007199254740996.0},
                    DoubleCase{"DigitsFarBeyondTheTie",
                               "9007199254740993." + std::string(850, '0') + "1",
                               9007199254740994.0},
                    DoubleCase{"Subnormal", "1e-320", 1e-320},
                    DoubleCase{"BelowHalfTheSmallestSubnormal", "2.4703282292062327e-324", 0.0},
                    DoubleCase{"AboveHalfTheSmallestSubnormal", "2.4703282292062328e-324", 5e-324},
                    DoubleCase{"LargestDouble", "1.7976931348623157e308", 1.7976931348623157e308},
                    DoubleCase{"BeyondTheLargest", "1.7976931348623159e308", inf},
                    DoubleCase{"NegativeBeyondRange", "-1e400", -inf},
                    DoubleCase{"HugeExponent", "1E+999999999999", inf},
                    DoubleCase{"TinyExponent", "-1E-999999999999", -0.0},
                    DoubleCase{"Infinity", "Infinity", inf}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace nelmora
