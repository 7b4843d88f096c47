// SPDX-License-Identifier: GPL-3.0-or-later
// The discriminant solver: the texts of D, √D and the roots in each kind, and the failures that
// pass through it unchanged.
#include "errors.h"
#include "exact_roots.h"
#include "kept_digits.h"
#include "solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using nelmora::ArithmeticError;
using nelmora::ConversionError;
using nelmora::discriminant;
using nelmora::full_output;
using nelmora::RangeError;
namespace kind = nelmora::kind;

enum class Kind { dec, frc };

// A result as the user sees it: every number as its text.
struct Texts {
    std::string discr;
    std::optional<std::string> Dsqrt;
    std::vector<std::string> Xs;
    bool operator==(const Texts&) const = default;
};

void PrintTo(const Texts& t, std::ostream* os) {
    *os << "discr " << t.discr << ", Dsqrt " << t.Dsqrt.value_or("(none)") << ", Xs (";
    for (const auto& x : t.Xs)
        *os << ' ' << x;
    *os << " )";
}

template <class N> std::vector<std::string> texts_of(const std::vector<N>& xs) {
    std::vector<std::string> out;
    for (const N& x : xs)
        out.push_back(x.to_string());
    return out;
}

template <class N> Texts texts_of(const nelmora::DiscrResult<N>& r) {
    return {r.discr.to_string(), r.Dsqrt ? std::optional(r.Dsqrt->to_string()) : std::nullopt,
            texts_of(r.Xs)};
}

template <class A, class B, class C> Texts solve(Kind k, const A& a, const B& b, const C& c) {
    if (k == Kind::frc)
        return texts_of(discriminant(a, b, c, kind::Frc, full_output));
    return texts_of(discriminant(a, b, c, kind::Dec, full_output));
}

// ---------------------------------------------------------------------------------------------

struct SolveRow {
    std::string name;
    Kind kind;
    std::string a, b, c;
    Texts expected;
};

void PrintTo(const SolveRow& row, std::ostream* os) {
    *os << row.name;
}

class Solve : public testing::TestWithParam<SolveRow> {};

TEST_P(Solve, GivesExactTexts) {
    const SolveRow& row = GetParam();
    EXPECT_EQ(solve(row.kind, row.a, row.b, row.c), row.expected);
}

const std::string sqrt8 = "28284271247461903/10000000000000000";
const std::string half_sqrt8 = "28284271247461903/20000000000000000";

const std::vector<SolveRow> fraction_rows = {
    SolveRow{"two_roots", Kind::frc, "1", "-5", "6", {"1", "1", {"3", "2"}}},
    SolveRow{"opposite_roots", Kind::frc, "1", "0", "-100", {"400", "20", {"10", "-10"}}},
    SolveRow{"double_root", Kind::frc, "1", "2", "1", {"0", "0", {"-1"}}},
    SolveRow{"no_real_root", Kind::frc, "1", "0", "1", {"-4", std::nullopt, {}}},
    SolveRow{"negative_a_zero_root", Kind::frc, "-1", "4", "0", {"16", "4", {"0", "4"}}},
    SolveRow{"fraction_root", Kind::frc, "2", "-1", "0", {"1", "1", {"1/2", "0"}}},
    SolveRow{
        "root_of_eight", Kind::frc, "1", "0", "-2", {"8", sqrt8, {half_sqrt8, "-" + half_sqrt8}}},
    SolveRow{"root_of_five",
             Kind::frc,
             "1",
             "1",
             "-1",
             {"5",
              "223606797749979/100000000000000",
              {"123606797749979/200000000000000", "-323606797749979/200000000000000"}}},
    SolveRow{"decimal_coefficients", Kind::frc, "0.5", "1", "0.5", {"0", "0", {"-1"}}},
    SolveRow{"fraction_coefficients", Kind::frc, "1/2", "-5/2", "3", {"1/4", "1/2", {"3", "2"}}},
    SolveRow{
        "exponent_coefficients", Kind::frc, "1e2", "-5e2", "6E+2", {"10000", "100", {"3", "2"}}},
    // A D that is the square of a fraction has its exact root, even where a double cannot
    // hold it (1/6, 2/3, 10²⁰ + 1) or lies beyond the double range.
    SolveRow{"square_of_a_sixth", Kind::frc, "1/3", "1/2", "1/6", {"1/36", "1/6", {"-1/2", "-1"}}},
    SolveRow{"square_of_a_sixth_negative_a",
             Kind::frc,
             "-1/3",
             "-1/2",
             "-1/6",
             {"1/36", "1/6", {"-1", "-1/2"}}},
    SolveRow{"square_of_two_thirds", Kind::frc, "1", "0", "-1/9", {"4/9", "2/3", {"1/3", "-1/3"}}},
    SolveRow{"square_beyond_double_digits",
             Kind::frc,
             "1",
             "-100000000000000000001",
             "0",
             {"10000000000000000000200000000000000000001",
              "100000000000000000001",
              {"100000000000000000001", "0"}}},
    SolveRow{"square_beyond_double_range",
             Kind::frc,
             "1",
             "-1e200",
             "0",
             {"1" + std::string(400, '0'),
              "1" + std::string(200, '0'),
              {"1" + std::string(200, '0'), "0"}}},
    SolveRow{"square_below_double_range",
             Kind::frc,
             "1",
             "0",
             "-1e-400",
             {"1/25" + std::string(398, '0'),
              "1/5" + std::string(199, '0'),
              {"1/1" + std::string(200, '0'), "-1/1" + std::string(200, '0')}}},
    // A square that a double holds exactly gave the exact root before, and still does.
    SolveRow{
        "square_a_double_holds", Kind::frc, "1", "0", "-1/16", {"1/4", "1/2", {"1/4", "-1/4"}}},
    // Not a square: the root still goes through a double, scaled into its range first, so a D
    // below the smallest double keeps its 16 digits.
    SolveRow{"non_square_below_double_range",
             Kind::frc,
             "1",
             "0",
             "-2e-400",
             {"1/125" + std::string(397, '0'),
              "282842712474619/1" + std::string(214, '0'),
              {"282842712474619/2" + std::string(214, '0'),
               "-282842712474619/2" + std::string(214, '0')}}}};

// Decimal texts carry the exponents of each step: 4.0 keeps its zero, 0.0 ÷ −2 is −0.0.
const std::vector<SolveRow> decimal_rows = {
    {"two_roots", Kind::dec, "1", "-5", "6", {"1", "1.0", {"3.0", "2.0"}}},
    {"opposite_roots", Kind::dec, "1", "0", "-100", {"400", "20.0", {"10.0", "-10.0"}}},
    {"double_root", Kind::dec, "1", "2", "1", {"0", "0", {"-1"}}},
    {"no_real_root", Kind::dec, "1", "0", "1", {"-4", std::nullopt, {}}},
    {"negative_zero_root", Kind::dec, "-1", "4", "0", {"16", "4.0", {"-0.0", "4.0"}}},
    {"zero_root_keeps_exponent", Kind::dec, "2", "-1", "0", {"1", "1.0", {"0.5", "0.0"}}},
    {"root_of_eight",
     Kind::dec,
     "1",
     "0",
     "-2",
     {"8", "2.8284271247461903", {"1.41421356237309515", "-1.41421356237309515"}}},
    {"root_of_five",
     Kind::dec,
     "1",
     "1",
     "-1",
     {"5", "2.23606797749979", {"0.618033988749895", "-1.618033988749895"}}},
    {"discriminant_with_zeros", Kind::dec, "0.5", "1", "0.5", {"0.00", "0", {"-1"}}},
    {"quotient_at_ideal_exponent", Kind::dec, "1.5", "-4.5", "3.0", {"2.25", "1.5", {"2", "1"}}},
    {"exponent_coefficients",
     Kind::dec,
     "1e2",
     "-5e2",
     "6E+2",
     {"1E+4", "100.0", {"3.000", "2.000"}}},
    // 29 digits: the square and the negation round to 28.
    {"coefficient_of_29_digits",
     Kind::dec,
     "1",
     "12000000000000000000000000001",
     "0",
     {"1.440000000000000000000000000E+56",
      "1.2E+28",
      {"0E+1", "-1.200000000000000000000000000E+28"}}},
    // D beyond the double range goes through the double scaled by an even power of ten: √D keeps
    // a double's digits, and the cancelling root comes from the other one.
    {"discriminant_beyond_doubles",
     Kind::dec,
     "1",
     "1E+200",
     "1",
     {"1.000000000000000000000000000E+400", "1E+200", {"-1E-200", "-1E+200"}}},
    {"discriminant_beyond_doubles_negative_a",
     Kind::dec,
     "-1",
     "1E+200",
     "1",
     {"1.000000000000000000000000000E+400", "1E+200", {"-1E-200", "1E+200"}}},
    {"discriminant_far_beyond_doubles",
     Kind::dec,
     "1",
     "0",
     "-3e600001",
     {"1.200000000000000000000000000E+600002",
      "1.0954451150103321E+300001",
      {"5.47722557505166050000000000E+300000", "-5.47722557505166050000000000E+300000"}}},
    // a at the top of the range and D near 1: a stays where it is typed, and the root −b/a, below
    // the range's smallest normal number, keeps its five digits.
    {"a_at_the_top_of_the_range",
     Kind::dec,
     "1e999999",
     ".95555",
     "0",
     {"0.9130758025", "0.95555", {"0E-1000004", "-9.5555E-1000000"}}},
    {"discriminant_below_doubles",
     Kind::dec,
     "1",
     "0",
     "-3e-400",
     {"1.2E-399",
      "3.4641016151377546E-200",
      {"1.7320508075688773E-200", "-1.7320508075688773E-200"}}},
    // x(ax + b) = 0: the root −b + √D would cancel is exactly 0, even where √D is no double.
    {"zero_c_root_is_zero",
     Kind::dec,
     "82",
     "767.2",
     "0",
     {"588595.84", "767.1999999999999", {"0.0", "-9.356097560975609146341463415"}}},
    {"zero_c_long_b",
     Kind::dec,
     "1",
     "123456789012345678901234567890",
     "0",
     {"1.524157875323883675049535156E+58",
      "1.2345678901234568E+29",
      {"0", "-1.234567890123456794506172840E+29"}}},
    {"zero_c_negative_b",
     Kind::dec,
     "82",
     "-767.2",
     "0",
     {"588595.84", "767.1999999999999", {"9.356097560975609146341463415", "0.0"}}},
    // A perfect square whose b² and 4ac agree in their first 28 digits: D is exact, not -1E+6.
    {"square_with_long_terms",
     Kind::dec,
     "9281694452685306711913017124",
     "-94800086202383088",
     "242064",
     {"0", "0", {"5.106830799356699032242258054E-12"}}},
    {"infinite_a", Kind::dec, "Infinity", "1", "1", {"-Infinity", std::nullopt, {}}}};

// b far above a and c: one numerator of the textbook formula, −b ± √D, subtracts two nearly
// equal numbers, and √D has a double's digits only. That root comes from the other one
// (x₁·x₂ = c/a); the true roots are in the comments. A mild cancellation keeps its textbook root.
const std::vector<SolveRow> cancellation_rows = {
    // −1.00000000000000010000000000000002E-8 and −99999999.99999999
    {"small_root_of_positive_b",
     Kind::dec,
     "1",
     "100000000",
     "1",
     {"9999999999999996",
      "99999999.99999999",
      {"-1.000000000000000050000000000E-8", "-99999999.999999995"}}},
    {"small_root_of_negative_b",
     Kind::dec,
     "1",
     "-100000000",
     "1",
     {"9999999999999996",
      "99999999.99999999",
      {"99999999.999999995", "1.000000000000000050000000000E-8"}}},
    {"small_root_of_negative_a",
     Kind::dec,
     "-1",
     "100000000",
     "-1",
     {"9999999999999996",
      "99999999.99999999",
      {"1.000000000000000050000000000E-8", "99999999.999999995"}}},
    // The textbook root was 0.0: f(0) = 1, so 0 is no root. True: 1.000000000000000001E-9.
    {"root_that_was_zero",
     Kind::dec,
     "1",
     "-1000000000",
     "1",
     {"999999999999999996", "1000000000.0", {"1000000000.0", "1E-9"}}},
    // The textbook root was 5.4938271605E+11, of the wrong sign. True: −8.1000000729E-30.
    {"root_of_wrong_sign",
     Kind::dec,
     "1",
     "123456789012345678901234567890",
     "1",
     {"1.524157875323883675049535156E+58",
      "1.2345678901234568E+29",
      {"-8.100000072900000627345005384E-30", "-1.234567890123456794506172840E+29"}}},
    // The textbook root was 3.33…E-8, 5 % off. True: 3.5000000000000017500000000000012E-8.
    {"root_five_percent_off",
     Kind::dec,
     "3",
     "-200000000",
     "7",
     {"39999999999999916",
      "199999999.9999998",
      {"66666666.66666663333333333333", "3.500000000000001750000000000E-8"}}},
    // √D is exactly 700.0 as a double has it, so the textbook root was 0.0. True: 5.714…E-25.
    {"numerator_exactly_zero",
     Kind::dec,
     "66",
     "7E+2",
     "-4e-22",
     {"490000.0000000000000000001056",
      "700.0",
      {"5.714285714285714285714285712E-25", "-10.60606060606060606060606061"}}},
    {"exact_square_heavy_cancellation",
     Kind::dec,
     "1",
     "-1000000001",
     "1000000000",
     {"999999998000000001", "999999999.0", {"1000000000.0", "1"}}},
    {"mild_cancellation_keeps_textbook_root",
     Kind::dec,
     "1",
     "10",
     "1",
     {"96", "9.797958971132712", {"-0.101020514433644", "-9.898979485566356"}}},
    {"small_root_of_positive_b",
     Kind::frc,
     "1",
     "100000000",
     "1",
     {"9999999999999996",
      "9999999999999999/100000000",
      {"-200000000/19999999999999999", "-19999999999999999/200000000"}}},
    {"root_that_was_zero",
     Kind::frc,
     "1",
     "-1000000000",
     "1",
     {"999999999999999996", "1000000000", {"1000000000", "1/1000000000"}}},
    // The textbook root was a huge negative number. True: 2.142857142857142857…E-100.
    {"root_of_wrong_sign_hundred_digits",
     Kind::frc,
     "7",
     std::string(100, '3'),
     "-5",
     {"111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111"
      "111111111088888888888888888888888888888888888888888888888888888888888888888888888888888888"
      "88888888888888889029",
      "3333333333333333" + std::string(84, '0'),
      {"10/6666666666666666" + std::string(84, '3'),
       "-6666666666666666" + std::string(84, '3') + "/14"}}},
    {"exact_square_heavy_cancellation",
     Kind::frc,
     "1",
     "-1000000001",
     "1000000000",
     {"999999998000000001", "999999999", {"1000000000", "1"}}},
    // a < 0: the root with +√D is the smaller one, and x₂ is the one retaken.
    {"small_root_of_negative_a",
     Kind::frc,
     "-3",
     "-200000000",
     "7",
     {"40000000000000084",
      "1000000000000001/5000000",
      {"-666666666666667/10000000", "70000000/2000000000000001"}}},
    {"mild_cancellation_keeps_textbook_root",
     Kind::frc,
     "1",
     "10",
     "1",
     {"96",
      "1224744871391589/125000000000000",
      {"-25255128608411/250000000000000", "-2474744871391589/250000000000000"}}}};

std::string row_name(const testing::TestParamInfo<SolveRow>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Fractions, Solve, testing::ValuesIn(fraction_rows), row_name);
INSTANTIATE_TEST_SUITE_P(Decimals, Solve, testing::ValuesIn(decimal_rows), row_name);
INSTANTIATE_TEST_SUITE_P(Cancellation, Solve, testing::ValuesIn(cancellation_rows),
                         [](const testing::TestParamInfo<SolveRow>& info) {
                             return info.param.name +
                                    (info.param.kind == Kind::frc ? "_fractions" : "_decimals");
                         });

// The window hands over integers, not texts; the result must not depend on that.
TEST(SolveFromIntegers, GivesWhatTheTextsGive) {
    const auto is_integer = [](const std::string& t) {
        return t.find_first_not_of("-0123456789") == std::string::npos;
    };
    std::vector<SolveRow> rows = fraction_rows;
    rows.insert(rows.end(), decimal_rows.begin(), decimal_rows.end());
    rows.insert(rows.end(), cancellation_rows.begin(), cancellation_rows.end());
    for (const SolveRow& row : rows) {
        if (is_integer(row.a) && is_integer(row.b) && is_integer(row.c)) {
            EXPECT_EQ(solve(row.kind, mpz_class(row.a), mpz_class(row.b), mpz_class(row.c)),
                      row.expected)
                << row.name;
        }
    }
}

TEST(SolveWithoutFullOutput, GivesTheRootsAlone) {
    // The decimal kind is the default.
    EXPECT_EQ(texts_of(discriminant("1", "-5", "6")), (std::vector<std::string>{"3.0", "2.0"}));
    EXPECT_EQ(texts_of(discriminant(mpz_class(-1), mpz_class(4), mpz_class(0))),
              (std::vector<std::string>{"-0.0", "4.0"}));
    EXPECT_EQ(texts_of(discriminant("1", "-5", "6", kind::Frc)),
              (std::vector<std::string>{"3", "2"}));
    EXPECT_EQ(texts_of(discriminant("1", "0", "1", kind::Frc)), std::vector<std::string>{});
}

// Equations built from chosen rational roots, a·(x − p)(x − q) with p > q, give those roots back
// exactly, the one with +√D first, and √D = |a|·(p − q).
TEST(SolveFractions, GivesChosenRationalRootsBack) {
    struct Row {
        const char *a, *p, *q;
    };
    const Row rows[] = {
        {"1", "3", "2"},
        {"7/3", "123456789012345678901234567/98765432109876543210", "-5/7"},
        {"-7/3", "123456789012345678901234567/98765432109876543210", "-5/7"},
        {"1/1000000000000000000000", "1/3", "-1/3"},
        {"-12345678901234567890", "99999999999999999999/99999999999999999998", "0"},
        {"5", "1/100000000000000000000000000000000000000000000000001", "-1"},
    };
    for (const Row& row : rows) {
        const mpq_class a(row.a), p(row.p), q(row.q);
        const mpq_class b = -a * (p + q), c = a * p * q;
        const auto res =
            discriminant(a.get_str(), b.get_str(), c.get_str(), kind::Frc, full_output);
        const mpq_class first = sgn(a) > 0 ? p : q, second = sgn(a) > 0 ? q : p;
        ASSERT_TRUE(res.Dsqrt) << row.a;
        EXPECT_EQ(res.Dsqrt->value(), mpq_class(abs(a) * (p - q))) << row.a << ' ' << row.p;
        ASSERT_EQ(res.Xs.size(), 2u) << row.a;
        EXPECT_EQ(res.Xs[0].value(), first) << row.a << ' ' << row.p;
        EXPECT_EQ(res.Xs[1].value(), second) << row.a << ' ' << row.p;
    }
}

// Wherever −b ± √D cancels, the textbook root is kept only while it has 15 digits right, and
// otherwise taken from the other root: every root, held against the exact engine's, keeps at
// least 15 significant digits, in both kinds. The rows are the hostile ones: b far above a and
// c, roots of every size, near double roots, a √D that is exact.
TEST(RootDigits, EveryRootKeepsTheDigitsPromised) {
    struct Row {
        const char *a, *b, *c;
    };
    const Row rows[] = {
        {"123456789", "987654321", "-111111111"},
        {"4292", "-4235091", "33762"},
        {"1", "-3", "1"},
        {"1", "123456789012345678901234567890123456789012345678901234567890", "1"},
        {"1", "1e20", "1"},
        {"1e-20", "1", "1"},
        {"3", "-1e10", "2"},
        {"1", "-2.000000001", "1.000000001"},
        {"7", "-9.87654321", "0.123456789"},
        {"-2.5", "123.456", "0.001"},
        {"1", "-1e-150", "-1e-300"},
        {"1e300", "-3e300", "1e300"},
        {"5", "7", "2.4"},
        {"1", "65536.5", "1"},
        {"1", "-1e200", "1e-200"},
        {"0.001", "1000", "0.001"},
        {"1/3", "-1/2", "1/7"},
        {"22/7", "355/113", "-1/1000"},
    };
    for (const Row& row : rows) {
        for (const bool fractions : {false, true}) {
            if (!fractions &&
                std::string(row.a + std::string(row.b) + row.c).find('/') != std::string::npos)
                continue;
            const auto read = [&](auto kind) {
                return discriminant(row.a, row.b, row.c, kind, full_output);
            };
            std::vector<mpq_class> roots;
            if (fractions) {
                nelmora::DiscrResult<nelmora::Frc> res;
                try {
                    res = read(kind::Frc);
                } catch (const nelmora::RangeError&) {
                    continue; // a D beyond a double fails in fractions, as it must
                }
                for (const nelmora::Frc& x : res.Xs)
                    roots.push_back(x.value());
            } else {
                for (const nelmora::Dec& x : read(kind::Dec).Xs)
                    roots.push_back(*nelmora::exact_value(x));
            }
            const nelmora::ExactRoots exact =
                nelmora::exact_roots(*nelmora::exact_value(nelmora::Frc::from_text(row.a)),
                                     *nelmora::exact_value(nelmora::Frc::from_text(row.b)),
                                     *nelmora::exact_value(nelmora::Frc::from_text(row.c)));
            ASSERT_EQ(roots.size(), 2u) << row.a << ' ' << row.b << ' ' << row.c;
            for (std::size_t i = 0; i < 2; ++i) {
                const auto which = i == 0 ? nelmora::Root::first : nelmora::Root::second;
                EXPECT_GE(nelmora::digits_right(exact, which, roots[i], 40),
                          nelmora::promised_digits)
                    << row.a << ' ' << row.b << ' ' << row.c << " x" << i + 1
                    << (fractions ? " in fractions" : " in decimals");
            }
        }
    }
}

// Where the textbook root already has its 15 digits, its text stays the textbook's: the larger
// part of ordinary lines, whose roots people have seen before.
TEST(RootDigits, KeepsTheTextbookRootThatHasTheDigits) {
    struct Row {
        const char *a, *b, *c, *x1, *x2;
    };
    const Row rows[] = {
        {"1", "-3", "1", "2.618033988749895", "0.381966011250105"},
        {"1", "-5", "6", "3.0", "2.0"},
        {"2", "-1", "-1", "1.0", "-0.5"},
        {"1", "-1000000001", "1000000000", "1000000000.0", "1"},
        {"2", "-7", "4", "2.78077640640441525", "0.71922359359558475"},
    };
    for (const Row& row : rows) {
        const auto res = discriminant(row.a, row.b, row.c, kind::Dec, full_output);
        ASSERT_EQ(res.Xs.size(), 2u) << row.a << ' ' << row.b << ' ' << row.c;
        EXPECT_EQ(res.Xs[0].to_string(), row.x1) << row.a << ' ' << row.b << ' ' << row.c;
        EXPECT_EQ(res.Xs[1].to_string(), row.x2) << row.a << ' ' << row.b << ' ' << row.c;
    }
}

// ---------------------------------------------------------------------------------------------
// Failures reach the caller as the kind raised them.

struct FailureRow {
    std::string name;
    Kind kind;
    std::string a, b, c;
    std::function<void(const std::exception&)> check_type;
    std::string message;
};

void PrintTo(const FailureRow& row, std::ostream* os) {
    *os << row.name;
}

// The kind and data each front end words the failure by, beside the type.
using ArithmeticKind = ArithmeticError::Kind;
using Operation = ArithmeticError::Operation;

std::function<void(const std::exception&)> arithmetic(ArithmeticKind kind,
                                                      Operation operation = Operation::none) {
    return [=](const std::exception& e) {
        const auto* error = dynamic_cast<const ArithmeticError*>(&e);
        ASSERT_NE(error, nullptr) << "wrong type for: " << e.what();
        EXPECT_EQ(error->kind(), kind) << e.what();
        EXPECT_EQ(error->operation(), operation) << e.what();
    };
}

std::function<void(const std::exception&)>
conversion(std::string quoted,
           ConversionError::Reason reason = ConversionError::Reason::not_a_number) {
    return [=](const std::exception& e) {
        const auto* error = dynamic_cast<const ConversionError*>(&e);
        ASSERT_NE(error, nullptr) << "wrong type for: " << e.what();
        EXPECT_EQ(error->quoted_text(), quoted);
        EXPECT_EQ(error->reason(), reason);
    };
}

std::function<void(const std::exception&)> typed(nelmora::InputProblem problem) {
    return [=](const std::exception& e) {
        const auto* error = dynamic_cast<const nelmora::InputError*>(&e);
        ASSERT_NE(error, nullptr) << "wrong type for: " << e.what();
        EXPECT_EQ(error->failure().problem, problem) << e.what();
    };
}

const std::string not_quadratic = "a = 0: not a quadratic equation";

std::function<void(const std::exception&)> too_large_for_double() {
    return [](const std::exception& e) {
        const auto* error = dynamic_cast<const RangeError*>(&e);
        ASSERT_NE(error, nullptr) << "wrong type for: " << e.what();
        EXPECT_EQ(error->kind(), RangeError::Kind::too_large_for_double);
    };
}

class SolveFails : public testing::TestWithParam<FailureRow> {};

TEST_P(SolveFails, WithTheKindsError) {
    const FailureRow& row = GetParam();
    try {
        (void)solve(row.kind, row.a, row.b, row.c);
        FAIL() << "solved";
    } catch (const std::exception& e) {
        row.check_type(e);
        EXPECT_EQ(std::string(e.what()), row.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fractions, SolveFails,
    testing::Values(
        FailureRow{"a_zero", Kind::frc, "0", "-1", "1", typed(nelmora::InputProblem::not_quadratic),
                   not_quadratic},
        FailureRow{"a_zero_root_zero", Kind::frc, "0", "1", "1",
                   typed(nelmora::InputProblem::not_quadratic), not_quadratic},
        FailureRow{"all_zero", Kind::frc, "0", "0", "0",
                   typed(nelmora::InputProblem::not_quadratic), not_quadratic},
        // A zero typed as a fraction is a = 0 all the same; a zero denominator comes first.
        FailureRow{"a_zero_as_fraction", Kind::frc, "0/5", "1", "1",
                   typed(nelmora::InputProblem::not_quadratic), not_quadratic},
        FailureRow{"zero_denominator_before_a_zero", Kind::frc, "0", "1/0", "1",
                   arithmetic(ArithmeticKind::division_by_zero), "division by zero"},
        FailureRow{"not_a_number", Kind::frc, "1", "x", "1", conversion("x"), "not a number: x"},
        FailureRow{"first_failure_wins", Kind::frc, "abc", "1/0", "inf", conversion("abc"),
                   "not a number: abc"},
        FailureRow{"conversion_in_order", Kind::frc, "1", "1/0", "inf",
                   arithmetic(ArithmeticKind::division_by_zero), "division by zero"},
        FailureRow{"infinity_word", Kind::frc, "1", "2", "inf", conversion("inf"),
                   "not a number: inf"},
        FailureRow{"exponent_out_of_range", Kind::frc, "1e1000000", "1", "1",
                   conversion("1e1000000", ConversionError::Reason::exponent_out_of_range),
                   "not a number: 1e1000000 (exponent out of range)"},
        FailureRow{"discriminant_beyond_doubles", Kind::frc, "1", "1e200", "1",
                   too_large_for_double(), "too large for a double"},
        FailureRow{"square_beyond_doubles_but_not_a_square", Kind::frc, "1", "-1e200", "1",
                   too_large_for_double(), "too large for a double"}),
    [](const testing::TestParamInfo<FailureRow>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Decimals, SolveFails,
    testing::Values(
        FailureRow{"a_zero", Kind::dec, "0", "-1", "1", typed(nelmora::InputProblem::not_quadratic),
                   not_quadratic},
        FailureRow{"a_zero_dividend_zero", Kind::dec, "0", "1", "1",
                   typed(nelmora::InputProblem::not_quadratic), not_quadratic},
        FailureRow{"all_zero", Kind::dec, "0", "0", "0",
                   typed(nelmora::InputProblem::not_quadratic), not_quadratic},
        FailureRow{"negative_zero_a", Kind::dec, "-0.00E+5", "1", "1",
                   typed(nelmora::InputProblem::not_quadratic), not_quadratic},
        // Once √D is infinite the division by 2a = 0 would give Infinity, not a failure.
        FailureRow{"a_zero_with_b_beyond_doubles", Kind::dec, "0", "1e155", "1",
                   typed(nelmora::InputProblem::not_quadratic), not_quadratic},
        // a is kept as typed, but 2a lies below the decimal range and rounds to 0.
        FailureRow{"a_too_small_for_2a", Kind::dec, "1e-1000030", "1", "1",
                   typed(nelmora::InputProblem::a_too_small),
                   "a is too small: 2a cannot be told from 0"},
        FailureRow{"nan_coefficient", Kind::dec, "NaN", "1", "1",
                   arithmetic(ArithmeticKind::invalid_operation, Operation::comparison_with_nan),
                   "invalid operation: comparison with NaN"},
        FailureRow{
            "infinite_b", Kind::dec, "1", "Infinity", "1",
            arithmetic(ArithmeticKind::invalid_operation, Operation::infinity_minus_infinity),
            "invalid operation: Infinity - Infinity"},
        FailureRow{"root_overflows", Kind::dec, "1E-500000", "1E+500005", "1",
                   arithmetic(ArithmeticKind::overflow), "overflow"},
        FailureRow{"root_overflows_where_2a_vanishes_once_scaled", Kind::dec, "1E-999999",
                   "1E+999999", "1", arithmetic(ArithmeticKind::overflow), "overflow"},
        FailureRow{"root_below_the_range", Kind::dec, "1", "7e500000", "3e-500000",
                   arithmetic(ArithmeticKind::underflow), "underflow"},
        FailureRow{"not_a_number", Kind::dec, "1", "x", "1", conversion("x"), "not a number: x"},
        FailureRow{"fraction_is_not_a_decimal", Kind::dec, "1", "1/2", "1", conversion("1/2"),
                   "not a number: 1/2"},
        FailureRow{"first_failure_wins", Kind::dec, "abc", "1", "def", conversion("abc"),
                   "not a number: abc"}),
    [](const testing::TestParamInfo<FailureRow>& info) { return info.param.name; });

} // namespace

namespace {

// What a user types wrong comes back as a value, never as an exception, with the text quoted as
// a message shows it.
struct QuietRow {
    const char* name;
    Kind kind;
    std::string a, b, c;
    nelmora::InputProblem problem;
    std::string quoted;
    std::string comma_hint = {};
};

void PrintTo(const QuietRow& row, std::ostream* os) {
    *os << row.name;
}

class ReadCoefficients : public testing::TestWithParam<QuietRow> {};

template <class N> void expect_failure(const QuietRow& row, nelmora::NumberKind<N> kind) {
    const auto read = nelmora::read_coefficients(row.a, row.b, row.c, kind);
    const auto* failure = std::get_if<nelmora::InputFailure>(&read);
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->problem, row.problem);
    EXPECT_EQ(failure->quoted, row.quoted);
    EXPECT_EQ(failure->comma_hint, row.comma_hint);
}

TEST_P(ReadCoefficients, ReturnsTheTypedMistake) {
    const QuietRow& row = GetParam();
    if (row.kind == Kind::dec)
        expect_failure(row, nelmora::kind::Dec);
    else
        expect_failure(row, nelmora::kind::Frc);
}

using nelmora::InputProblem;
INSTANTIATE_TEST_SUITE_P(
    Rows, ReadCoefficients,
    testing::Values(
        QuietRow{"decimal_comma", Kind::dec, "1,5", "1", "1", InputProblem::not_a_number, "1,5",
                 "1.5"},
        QuietRow{"decimal_comma_in_fractions", Kind::frc, "1", "-0,25e2", "1",
                 InputProblem::not_a_number, "-0,25e2", "-0.25e2"},
        QuietRow{"comma_that_no_point_mends", Kind::dec, "1", "2", "1,5e",
                 InputProblem::not_a_number, "1,5e"},
        QuietRow{"second_of_two", Kind::dec, "1", "x", "y", InputProblem::not_a_number, "x"},
        QuietRow{"long_text_shortened", Kind::dec, "1", std::string(100, '7') + "x", "1",
                 InputProblem::not_a_number, std::string(60, '7') + "... (101 characters)"},
        QuietRow{"decimal_exponent", Kind::dec, "1", "1e99999999999999999999", "1",
                 InputProblem::exponent_out_of_range, "1e99999999999999999999"},
        QuietRow{"fraction_exponent", Kind::frc, "1", "1e1000000", "1",
                 InputProblem::exponent_out_of_range, "1e1000000"},
        QuietRow{"zero_denominator", Kind::frc, "1/0", "1", "1", InputProblem::zero_denominator,
                 ""},
        QuietRow{"long_fraction_not_a_number", Kind::frc, "1", "2",
                 "1/" + std::string(50, '3') + "/", InputProblem::not_a_number,
                 "1/" + std::string(50, '3') + "/"},
        QuietRow{"zero_a_decimal", Kind::dec, "0.000", "1", "1", InputProblem::not_quadratic, ""},
        QuietRow{"zero_a_fraction", Kind::frc, "0/3", "1", "1", InputProblem::not_quadratic, ""},
        QuietRow{"a_below_the_range", Kind::dec, "-2e-1000027", "1", "1", InputProblem::a_too_small,
                 ""}),
    [](const testing::TestParamInfo<QuietRow>& info) { return std::string(info.param.name); });

// The smallest a whose 2a the decimal range still holds solves as usual.
TEST(ReadCoefficients, AcceptsTheSmallestUsableA) {
    const auto read = nelmora::read_coefficients("1e-1000026", "0", "-1", nelmora::kind::Dec);
    ASSERT_TRUE(std::holds_alternative<nelmora::Coefficients<nelmora::Dec>>(read));
}

// Whether 2a vanishes is told from a's digit count wherever that settles it: the answer must be
// the doubling's own, on both sides of each digit count and at the ties that round to 0.
TEST(ReadCoefficients, TellsA2aThatVanishesAsTheDoublingDoes) {
    const nelmora::Dec two = nelmora::Dec::from_integer(2);
    const std::vector<std::string> coefficients = {"1",
                                                   "2",
                                                   "3",
                                                   "4",
                                                   "5",
                                                   "9",
                                                   "24",
                                                   "25",
                                                   "26",
                                                   "99",
                                                   "249",
                                                   "250",
                                                   "251",
                                                   "2499",
                                                   "2500",
                                                   "2501",
                                                   "9999999999999999999",
                                                   "25000000000000000000",
                                                   "25000000000000000001",
                                                   "2500000000000000000000000000000000000000",
                                                   "2500000000000000000000000000000000000001",
                                                   "1234567890123456789012345678901234567890123"};
    const std::int64_t etiny = -999999 - 27;
    for (const std::string& c : coefficients) {
        for (std::int64_t e = etiny - 50; e <= etiny + 2; ++e) {
            for (const char* sign : {"", "-"}) {
                const std::string text = sign + c + "E" + std::to_string(e);
                const nelmora::Dec a = nelmora::Dec::from_text(text);
                EXPECT_EQ(nelmora::detail::doubling_vanishes(a), (two * a).is_zero()) << text;
            }
        }
    }
}

// √D enters the decimal kind as the whole number its shortest digits spell, read eight digits at
// a time: every count of digits from 1 to 17, leading and inner zeros among them.
TEST(DigitsValue, IsTheNumberTheShortestDigitsSpell) {
    std::mt19937_64 rng(20261218);
    std::vector<double> values = {1.0,
                                  0.1,
                                  1e-300,
                                  9.999999999999999e22,
                                  123456789.0,
                                  10000000.000000002,
                                  0.30000000000000004,
                                  5e-324,
                                  1.7976931348623157e308};
    for (int i = 0; i < 20000; ++i)
        values.push_back(
            std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 200) - 100));
    for (const double v : values) {
        const nelmora::ShortestDigits s = nelmora::shortest_digits(v);
        EXPECT_EQ(nelmora::detail::digits_value(s), std::stoull(std::string(s.digits())))
            << s.digits();
    }
}

} // namespace

// The invalid operation foreseen from the coefficients' kinds is the one that working out D
// (b² − 4ac, then its sign) and the roots meets, and where that meets none, none is foreseen:
// every combination of infinities, NaNs, zeros and ordinary numbers, as typed.
TEST(ForeseenInvalid, IsWhatWorkingOutDAndTheRootsMeets) {
    const char* const values[] = {"NaN",      "-NaN",      "sNaN",      "NaN123",     "-sNaN7",
                                  "Infinity", "-Infinity", "0",         "-0",         "1",
                                  "-2",       "1E+999999", "1E-999999", "-3E+199999", "7E-200000"};
    int foreseen_count = 0;
    for (const char* a : values)
        for (const char* b : values)
            for (const char* c : values) {
                auto read = nelmora::read_coefficients(a, b, c, kind::Dec);
                const auto* k = std::get_if<nelmora::Coefficients<nelmora::Dec>>(&read);
                if (!k)
                    continue;
                // An overflow met first is no invalid operation, and must not be foreseen as one.
                std::optional<ArithmeticError::Operation> met;
                try {
                    nelmora::DiscrResult<nelmora::Dec> res;
                    nelmora::discriminant(*k, res);
                } catch (const ArithmeticError& e) {
                    if (e.kind() == ArithmeticError::Kind::invalid_operation)
                        met = e.operation();
                } catch (const RangeError&) {
                }
                const auto foreseen = nelmora::foreseen_invalid(*k);
                // Beyond the bound nothing is foreseen: the arithmetic answers as it always did.
                bool within = true;
                for (const nelmora::Dec* x : {&k->a, &k->b, &k->c})
                    within = within && (!x->is_finite() || std::abs(x->exponent()) <=
                                                               nelmora::foreseen_exponent_limit);
                if (within)
                    EXPECT_EQ(foreseen, met) << a << ' ' << b << ' ' << c;
                else
                    EXPECT_EQ(foreseen, std::nullopt) << a << ' ' << b << ' ' << c;
                foreseen_count += foreseen.has_value();
            }
    // Most combinations hold a NaN: the table reaches every rule.
    EXPECT_GT(foreseen_count, 1000);
}

// The first infinity or NaN among a, b and c, told by what was typed; fractions hold none.
TEST(FirstSpecial, IsTheFirstInfinityOrNaNTyped) {
    const std::string values[] = {"NaN", "-sNaN7", "Infinity", "-Infinity", "0", "-2", "1E+999999"};
    for (const std::string& a : values)
        for (const std::string& b : values)
            for (const std::string& c : values) {
                auto read = nelmora::read_coefficients(a, b, c, kind::Dec);
                const auto* k = std::get_if<nelmora::Coefficients<nelmora::Dec>>(&read);
                if (!k)
                    continue; // a = 0
                std::optional<std::size_t> first;
                const std::string typed[] = {a, b, c};
                for (std::size_t i = 3; i-- > 0;)
                    if (typed[i].find("NaN") != std::string::npos ||
                        typed[i].find("Infinity") != std::string::npos)
                        first = i;
                EXPECT_EQ(nelmora::first_special(*k), first) << a << ' ' << b << ' ' << c;
            }
    auto read = nelmora::read_coefficients("1/2", "3", "-4", kind::Frc);
    EXPECT_EQ(nelmora::first_special(std::get<nelmora::Coefficients<nelmora::Frc>>(read)),
              std::nullopt);
}
