// SPDX-License-Identifier: GPL-3.0-or-later
// Dec in the calculator's own context: the exponents and texts users see, the failures that
// abort a solve, and the bridge to binary doubles. The decTest runner covers the arithmetic in
// other contexts; these are the cases it does not reach.
#include "dec.h"
#include "errors.h"
#include "typed_text.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace nelmora {
namespace {

// Parses without rounding, so an operand longer than 28 digits or beyond the exponent range
// reaches the operation intact. Malformed text raises ConversionError, not the ArithmeticError
// that failing operations raise.
Dec num(const std::string& text) {
    return Dec::from_text(text);
}

// Shared by two tables that handle it differently. run() covers every enumerator with the
// operators of the system context, while OtherContext accepts square, multiply, add and text and
// fails on the rest. The meaning of text differs too: plain to_string() in run(), but plus() in an
// explicit context, which may round or clamp.
enum class Op { add, subtract, multiply, divide, negate, square, abs, text, integer };

struct SystemCase {
    const char* name;
    Op op;
    std::string a;
    // Left empty for operations with one operand. run() must not parse it there, since empty text
    // is a ConversionError.
    std::string b;
    std::string expected;
};

// Returns text rather than a Dec because the comparison has to see the exponent and the sign of
// zero: 3.0 and 3, or 0.0 and -0.0, are equal as numbers but different as results.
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
        return Dec::from_integer(mpz_class(c.a)).to_string();
    }
    // Reached only if op holds no listed enumerator. The switch has no default, so a compiler that
    // checks enum switches can point out a newly added operation.
    return {};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// case type. Without it a failing case would be shown as a dump of the struct's bytes.
void PrintTo(const SystemCase& c, std::ostream* os) {
    *os << c.name;
}

class SystemContext : public testing::TestWithParam<SystemCase> {};

TEST_P(SystemContext, GivesTheExactText) {
    EXPECT_EQ(run(GetParam()), GetParam().expected);
}

// One digit more than the precision of 28. It shows that from_integer keeps every digit, while
// squaring the same number has to round.
const std::string digits29 = "12345678901234567890123456789";

// The lowest exponent, Etiny, is -999999 - 27 = -1000026, which is where the clamped zero lands.
// SquareRoundsTwice depends on two roundings: the exact square starts 4797757255041900035115074757
// and continues 49989924289. Rounding to 31 digits turns that tail into 500, a tie, and half even
// then lifts the last digit from 7 to 8. A single rounding to 28 digits would have left the 7. In
// the FarSmall cases the tiny operand lies far outside the 28 digits, yet it must still decide
// which way the tie goes.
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
        SystemCase{"AbsoluteValueOfInfinity", Op::abs, "-Infinity", "", "Infinity"},
        // A zero squared is 0 with exponent 0, whatever the zero's own exponent or sign.
        SystemCase{"SquareOfZeroWithPoint", Op::square, "0.0", "", "0"},
        SystemCase{"SquareOfZeroWithExponent", Op::square, "0e+17", "", "0"},
        SystemCase{"SquareOfNegativeZero", Op::square, "-0.000", "", "0"},
        // The square rounds first to 31 digits at Etiny − 3, then to 28 digits at Etiny.
        SystemCase{"SubnormalSquareRoundsTwice", Op::square, "2.3452E-500013", "", "6E-1000026"},
        SystemCase{"LargestTextExponent", Op::text, "1E+999999999999999999", "",
                   "1E+999999999999999999"},
        SystemCase{"TopTextExponentCountsSignificantDigits", Op::text, "0.01E1000000000000000001",
                   "", "1E+999999999999999999"},
        SystemCase{"SmallestTextExponent", Op::text, "1E-1999999999999999997", "",
                   "1E-1999999999999999997"}),
    [](const auto& info) { return std::string(info.param.name); });

// The operation is stored as a callable so that it runs inside the test's try block. Evaluated
// while the table is built, it would throw before any test could catch it.
struct FailureCase {
    const char* name;
    std::function<void()> action;
    std::string message;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class TrappedCondition : public testing::TestWithParam<FailureCase> {};

// Only ArithmeticError is caught, so an exception of an unrelated type still fails the test.
// FAIL() records the failure and returns from the body without throwing by default, so it does not
// end up in the handler below.
TEST_P(TrappedCondition, FailsWithItsMessage) {
    try {
        GetParam().action();
        FAIL() << "no failure raised";
    } catch (const ArithmeticError& error) {
        EXPECT_EQ(error.what(), GetParam().message);
    }
}

// The expected messages name the kind of operand, not its spelling: 0.0 is reported as 0, Inf as
// Infinity, -Infinity without its sign, and the payload of sNaN33 is dropped. The overflow cases
// pass the largest exponent, 999999, as 9E+999999 times 10 does by reaching 9E+1000000. The last
// one parses without complaint and overflows only when the addition applies the system context.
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
                                [] { num("1e999999999999999999") + num("1"); }, "overflow"}),
    [](const auto& info) { return std::string(info.param.name); });

class NotANumber : public testing::TestWithParam<TypedText> {};

// The expected text goes through the same quoting helper as the message, so this checks that the
// offending input is named, not how the helper renders it.
TEST_P(NotANumber, FailsNamingTheText) {
    try {
        num(GetParam().text);
        FAIL() << "accepted";
    } catch (const ConversionError& error) {
        // A NUL byte ends what(), so compare as C strings.
        EXPECT_STREQ(error.what(),
                     ("not a number: " + detail::quote_for_message(GetParam().text)).c_str());
    }
}

// Parsing takes the whole text or nothing: surrounding spaces, a decimal comma, a bare sign or
// point, and an exponent without digits are all refused. The NUL case needs its explicit length,
// because a plain literal would stop at the NUL and pass the valid number 1. In the last case the
// bad character follows 100000 good digits, so a parser that stopped early would accept it.
INSTANTIATE_TEST_SUITE_P(Dec, NotANumber,
                         testing::Values("", "1..2", " 1", "1 ", "1e", "e5", "--1", "+", ".", "1e+",
                                         "0x10", "Infinit", "NaN1.5", "sNaN-1",
                                         std::string("1\0", 2), "\xd0\x86", "1,5",
                                         std::string(100000, '7') + "x"));

// An exponent beyond what any decimal context holds is refused, never capped to a nearby one.
class ExponentOutOfRange : public testing::TestWithParam<TypedText> {};

// Unlike the malformed texts above, these are well-formed numbers. The message therefore carries a
// reason after the text, and the text appears as typed, without the quoting helper.
TEST_P(ExponentOutOfRange, FailsNamingTheText) {
    try {
        num(GetParam().text);
        FAIL() << "accepted";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.what(), "not a number: " + GetParam().text + " (exponent out of range)");
    }
}

// The upper limit applies to the exponent of the leading digit: 10E+999999999999999999 is refused
// because its first digit stands one place higher, at 10^18. The lower limit applies to the
// exponent of the last digit, so 0.0E-1999999999999999997 is one too low once its decimal place is
// counted. Zeros get no exemption. The longest exponents do not even fit in 64 bits, so they must
// be refused without wrapping round.
INSTANTIATE_TEST_SUITE_P(Dec, ExponentOutOfRange,
                         testing::Values("1.5E1000000000000000001", "1e99999999999999999999",
                                         "10E+999999999999999999", "0E+1000000000000000000",
                                         "-1E-1999999999999999998", "0.0E-1999999999999999997",
                                         "1e-99999999999999999999999999999999"));

// Contexts other than the calculator's: the square's double rounding at the bottom of the
// exponent range, and clamping of subnormal results.
struct ContextCase {
    const char* name;
    Op op;
    std::int64_t precision;
    Rounding rounding;
    // The lower bound is not listed separately; the test sets emin to -emax.
    std::int64_t emax;
    bool clamp;
    std::string a;
    std::string b;
    std::string expected;
    // The complete set of conditions expected. One raised in excess fails the case just as a
    // missing one does.
    DecCondition flags;
};

void PrintTo(const ContextCase& c, std::ostream* os) {
    *os << c.name;
}

class OtherContext : public testing::TestWithParam<ContextCase> {};

// Operands are parsed before the context plays any part, so they arrive unrounded and each
// rounding, clamp and flag comes from the single operation under test.
TEST_P(OtherContext, GivesTheTextAndConditions) {
    const ContextCase& c = GetParam();
    DecContext ctx;
    ctx.precision = c.precision;
    ctx.rounding = c.rounding;
    ctx.emax = c.emax;
    ctx.emin = -c.emax;
    ctx.clamp = c.clamp;
    // With no traps, a condition is recorded in flags instead of being thrown. That lets a case
    // check both the result and the conditions of an underflow.
    ctx.traps = {};
    const Dec a = num(c.a);
    Dec r;
    switch (c.op) {
    case Op::square:
        r = square(a, ctx);
        break;
    case Op::multiply:
        r = multiply(a, num(c.b), ctx);
        break;
    case Op::add:
        r = add(a, num(c.b), ctx);
        break;
    case Op::text:
        // plus() leaves the value alone apart from fitting it to the context, which makes it the
        // way to test rounding and clamping by themselves.
        r = plus(a, ctx);
        break;
    // An operation without a branch here must fail loudly; otherwise the default-constructed r
    // would be compared as if it were a result.
    default:
        FAIL() << "no such case";
    }
    EXPECT_EQ(r.to_string(), c.expected);
    EXPECT_EQ(static_cast<unsigned>(ctx.flags), static_cast<unsigned>(c.flags));
}

using enum DecCondition;
// The four conditions that go together when a nonzero result below the normal range loses digits.
// A result that ends as zero adds clamped to them.
constexpr DecCondition tiny_inexact = inexact | rounded | subnormal | underflow;

// Etiny is emin - (precision - 1), and clamping caps the exponent at emax - (precision - 1). For
// the first case Etiny is -9 - 1 = -10. The exact square, about 9.9997E-10, rounds at -13 to
// 1.0000E-9, and floor then has nothing left to cut, giving 1.0E-9; floor applied directly would
// give 9E-10. In the last case the square is about 9.99998E+99: floor keeps 9.99E+99, where
// rounding to nearest would pass emax.
INSTANTIATE_TEST_SUITE_P(
    Dec, OtherContext,
    testing::Values(
        // The first rounding, half even at Etiny − 3, meets a tie the second one then breaks.
        ContextCase{"SquareRoundsAtEtinyFirst", Op::square, 2, Rounding::floor, 9, false,
                    "3.16223E-5", "", "1.0E-9", tiny_inexact},
        // Exact at Etiny after the first rounding, yet inexact overall: still an underflow.
        ContextCase{"SquareUnderflowsThroughTheFirstRounding", Op::square, 2, Rounding::half_even,
                    9, false, "2.6457513E-5", "", "7E-10", tiny_inexact},
        // Subnormal before rounding, though it rounds up to the smallest normal number.
        ContextCase{"SquareSubnormalBeforeRounding", Op::square, 1, Rounding::half_even, 9, false,
                    "3.1622E-5", "", "1E-9", tiny_inexact},
        ContextCase{"SquareTooSmallForEtiny", Op::square, 3, Rounding::half_even, 9, false,
                    "3.1622E-6", "", "1E-11", tiny_inexact},
        ContextCase{"SquareOfZeroIsClamped", Op::square, 5, Rounding::half_even, 1, true, "0.0", "",
                    "0.000", clamped},
        ContextCase{"SquareOfOneIsClamped", Op::square, 5, Rounding::half_even, 1, true, "1", "",
                    "1.000", clamped},
        // With Emax 1 and 5 digits the top exponent, -3, lies below a subnormal's exponent.
        ContextCase{"SubnormalPlusIsClamped", Op::text, 5, Rounding::half_even, 1, true, "1E-2", "",
                    "0.010", clamped | subnormal},
        ContextCase{"SubnormalProductIsClamped", Op::multiply, 5, Rounding::half_even, 1, true,
                    "0.1", "0.1", "0.010", clamped | subnormal},
        ContextCase{"SubnormalSumIsClamped", Op::add, 5, Rounding::half_even, 1, true, "0.01", "0",
                    "0.010", clamped | subnormal},
        // Far below the smallest subnormal the first rounding keeps nothing, yet the square is
        // not zero: a mode that rounds away from zero gives the smallest subnormal, with its sign.
        ContextCase{"SquareFarBelowRoundsUpToSmallest", Op::square, 4, Rounding::up, 38, true,
                    "6E-999990", "", "1E-41", tiny_inexact},
        ContextCase{"SquareFarBelowRoundsCeilingToSmallest", Op::square, 4, Rounding::ceiling, 38,
                    true, "-6E-60", "", "1E-41", tiny_inexact},
        ContextCase{"SquareFarBelowHalfEvenIsZero", Op::square, 4, Rounding::half_even, 38, true,
                    "6E-999990", "", "0E-41", tiny_inexact | clamped},
        ContextCase{"SquareFarBelowDownIsZero", Op::square, 4, Rounding::down, 38, true, "6E-60",
                    "", "0E-41", tiny_inexact | clamped},
        ContextCase{"SquareOverflowsOnlyInTheContext", Op::square, 3, Rounding::floor, 99, false,
                    "9.99999E+49", "", "9.99E+99", inexact | rounded}),
    [](const auto& info) { return std::string(info.param.name); });

struct DoubleCase {
    const char* name;
    std::string text;
    double expected;
};

void PrintTo(const DoubleCase& c, std::ostream* os) {
    *os << c.name;
}

class ToDouble : public testing::TestWithParam<DoubleCase> {};

// Exact equality is intended, as the conversion must give the nearest double and not merely a
// close one. The sign bit needs its own check because 0.0 == -0.0 holds.
TEST_P(ToDouble, IsTheNearestDouble) {
    const double got = num(GetParam().text).to_double();
    EXPECT_EQ(got, GetParam().expected);
    EXPECT_EQ(std::signbit(got), std::signbit(GetParam().expected));
}

constexpr double inf = std::numeric_limits<double>::infinity();

// Just above 2^53 = 9007199254740992 doubles lie 2 apart, so ...993 is midway between ...992 and
// ...994 and goes to the even significand, ...992, while ...995 goes up to ...996. A single 1
// after 850 zeros puts the value past the tie, so digits cannot be cut off before that decision.
// The smallest subnormal is about 4.94E-324, and the two cases near 2.47E-324 sit on either side
// of its half.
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

// A coefficient lives inline up to two limbs and on the heap beyond: copying, assigning and
// moving between the two forms must carry the value, never a stale one left behind.
TEST(DecStorage, CopiesAssignmentsAndMovesKeepTheValue) {
    // Both sides of each size boundary appear, and negative, NaN and infinite values are mixed in.
    // 2^128 has 39 decimal digits, so the runs of 60 and 45 digits are well beyond two limbs.
    const std::string texts[] = {"0",
                                 "-7",
                                 "18446744073709551615",                    // 2^64 − 1: one limb
                                 "18446744073709551616",                    // 2^64: two limbs
                                 "340282366920938463463374607431768211455", // 2^128 − 1
                                 "340282366920938463463374607431768211456", // 2^128: heap
                                 "-1" + std::string(60, '3') + "E-5",
                                 "NaN" + std::string(45, '9'),
                                 "NaN12",
                                 "-Infinity"};
    // Every ordered pair is tried, a text with itself included, so a target is overwritten by a
    // value of its own form, a larger one and a smaller one.
    for (const std::string& from : texts) {
        for (const std::string& to : texts) {
            SCOPED_TRACE(from + " then " + to);
            const Dec source = Dec::from_text(to);
            const std::string expected = source.to_string();
            // The target first holds the other value, so that assignment has old storage to
            // replace. Constructing it directly from source would test only the copy constructor.
            Dec assigned = Dec::from_text(from);
            assigned = source;
            EXPECT_EQ(assigned.to_string(), expected);
            Dec moved = Dec::from_text(from);
            // The move consumes this copy, which leaves source intact for the comparisons that
            // follow.
            Dec temporary = source;
            moved = std::move(temporary);
            EXPECT_EQ(moved.to_string(), expected);
            // Copying from the moved-to object, not from source, also shows that the move left it
            // fully usable.
            const Dec copied(moved);
            EXPECT_EQ(copied.to_string(), expected);
            // Compared separately because the text of an infinity says nothing about its
            // coefficient.
            EXPECT_EQ(mpz_class(copied.coefficient()), mpz_class(source.coefficient()));
            // Arithmetic on the copy sees the same number as on the original.
            if (source.is_finite()) {
                EXPECT_EQ((copied + copied).to_string(), (source + source).to_string());
            }
        }
    }
}

// The operators of the system context take shortcuts (a negation copied, the fast path tried
// before the context is made); they must give what the operations in an explicit system
// context give, at the precision's edge and the exponent range's edges too, conditions and
// failures included.
TEST(SystemOperators, AgreeWithTheOperationsInTheSystemContext) {
    // These twelve entries occupy indexes 0 to 11, and texts[12] is used below as a second
    // operand. Adding or removing one here changes which number that index picks.
    std::vector<std::string> texts = {
        "0",    "-0",       "1",         "-7",  "2.5",  "0.001",
        "1E+5", "Infinity", "-Infinity", "NaN", "sNaN", "123456789012345678901234567.8"};
    // The first two are the largest 28-digit coefficient and 10^28, which needs a 29th digit. The
    // next two lie on either side of the one-limb boundary.
    for (const char* c : {"9999999999999999999999999999", "10000000000000000000000000000",
                          "18446744073709551615", "18446744073709551616", "5"}) {
        // For a 28-digit coefficient 999972 is the highest exponent that fits, since 999972 + 27 =
        // 999999; 999973 overflows. At the other end -1000026 is Etiny, and the two values below
        // it force digits to be dropped.
        for (const char* e : {"0", "-5", "999972", "999971", "999973", "-999999", "-1000000",
                              "-1000026", "-1000027", "-1000030"})
            for (const char* sign : {"", "-"})
                texts.push_back(std::string(sign) + c + "E" + e);
    }
    // Turns a failure into text, so that two routes which both fail must also agree on the
    // message. Operands are parsed outside it, which keeps a parsing error from passing as a
    // matching outcome.
    const auto outcome = [](const std::function<Dec()>& f) {
        try {
            return f().to_string();
        } catch (const ArithmeticError& e) {
            return std::string("failure: ") + e.what();
        }
    };
    for (const std::string& at : texts) {
        const Dec a = Dec::from_text(at);
        EXPECT_EQ(outcome([&] { return -a; }), outcome([&] {
                      // A new context for each call, so nothing recorded by an earlier operation
                      // carries over.
                      DecContext ctx = DecContext::system();
                      return minus(a, ctx);
                  }))
            << at;
        // texts[12] is 9999999999999999999999999999E0, the first entry the loops above append: a
        // full 28-digit operand. Using the value itself as the second operand brings in equal
        // operands, including 0 / 0 and Infinity / Infinity.
        for (const std::string& bt : {std::string("3"), std::string("-0.5"), texts[12], at}) {
            const Dec b = Dec::from_text(bt);
            EXPECT_EQ(outcome([&] { return discriminant_of(a, b, a); }), outcome([&] {
                          DecContext ctx = DecContext::system();
                          return discriminant_of(a, b, a, ctx);
                      }))
                << at << " " << bt;
            EXPECT_EQ(outcome([&] { return a / b; }), outcome([&] {
                          DecContext ctx = DecContext::system();
                          return divide(a, b, ctx);
                      }))
                << at << " / " << bt;
        }
    }
}

// The digit count that chooses the scale of √D and decides cancellation: exact for an inline
// coefficient, at the powers of ten and the limb boundaries above all, and at most one too many
// for a long one, as GMP counts.
TEST(CoefficientDigits, AreTheDigitsOrOneMore) {
    std::vector<mpz_class> values = {0, 1, 9};
    // The count changes exactly here: 10^k - 1 has k digits and 10^k has k + 1, so an estimate
    // made from the bit length is most likely to slip at these values. 5 * 10^k adds a value away
    // from the edge.
    for (int k = 1; k <= 60; ++k) {
        mpz_class p;
        mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(k));
        values.insert(values.end(), {p - 1, p, p + 1, 5 * p});
    }
    // Values on both sides of 2^63, 2^64, 2^127 and 2^128, where the top bit of a limb is set or
    // another limb begins.
    for (const int bits : {63, 64, 65, 127, 128, 129}) {
        const mpz_class two = mpz_class(1) << bits;
        values.insert(values.end(), {two - 1, two, two + 1});
    }
    for (const mpz_class& v : values) {
        // The sign must not be counted. The expected length comes from v, which is never negative,
        // so its text has no minus sign to add one.
        for (const mpz_class& signed_v : {v, mpz_class(-v)}) {
            const Dec x = Dec::from_integer(signed_v);
            const auto exact = static_cast<std::int64_t>(v == 0 ? 1 : v.get_str().size());
            const std::int64_t got = x.coefficient_digits();
            // 128 bits is two 64-bit limbs, the inline form: 2^128 - 1 must be counted exactly,
            // while 2^128, with 129 bits, may come out one too high. A count that is too low is
            // wrong in either form.
            if (mpz_sizeinbase(v.get_mpz_t(), 2) <= 128)
                EXPECT_EQ(got, exact) << v.get_str();
            else
                EXPECT_TRUE(got == exact || got == exact + 1) << v.get_str() << " gave " << got;
            // The exponent takes no part in it.
            EXPECT_EQ(x.scaled_by_ten(-40).coefficient_digits(), got) << v.get_str();
        }
    }
}

} // namespace
} // namespace nelmora
