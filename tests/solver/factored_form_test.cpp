// SPDX-License-Identifier: GPL-3.0-or-later
// The factored form: the leading coefficient as the caller holds it, then one factor per root,
// written from the roots' texts as shown (the console's way) or from the roots themselves.
#include "factored_form.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using nelmora::Dec;
using nelmora::Frc;
using nelmora::ShownRoot;
using nelmora::to_multipliers;

// Selects the number type the root texts are read as; the coefficient stays text in both kinds.
enum class Kind { frc, dec };

// One case: coefficient text and roots go in, the exact factored text comes out.
struct Row {
    // Becomes the suffix of the test's name, so it must be unique within its table and hold just
    // letters, digits and underscores.
    std::string name;
    std::string a;               // as the console holds it
    std::vector<std::string> xs; // root texts, read by the kind
    // Put into the factors as it stands, so a whole word or a non-Latin letter works as well as x.
    std::string var;
    std::string expected;
    // A placeholder for the tables, since in_kind overwrites it in each row.
    Kind kind = Kind::frc;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing row would be reported
// as raw bytes.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

std::string row_name(const testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

// Keeps the order of the texts, which matters because the factors are written in root order: {"4",
// "0"} gives (x - 4)x, not x(x - 4).
template <class N> std::vector<N> roots(const std::vector<std::string>& texts) {
    std::vector<N> out;
    for (const auto& t : texts)
        out.push_back(N::from_text(t));
    return out;
}

// Takes the table by value, so it can stamp the kind on its own copy and hand that back.
std::vector<Row> in_kind(Kind kind, std::vector<Row> rows) {
    for (Row& row : rows)
        row.kind = kind;
    return rows;
}

// One body for both kinds: the roots are read by the row's kind, the coefficient is as typed.
class FactoredForm : public testing::TestWithParam<Row> {};

TEST_P(FactoredForm, IsExact) {
    const Row& row = GetParam();
    // The kind is known only at run time while the root type is fixed at compile time, so each
    // branch calls to_multipliers with its own vector type.
    const std::string got = row.kind == Kind::frc
                                ? to_multipliers(row.a, roots<Frc>(row.xs), row.var)
                                : to_multipliers(row.a, roots<Dec>(row.xs), row.var);
    EXPECT_EQ(got, row.expected);
}

// A coefficient text of exactly 1 vanishes and -1 leaves a bare minus, while +1, 1.0 and -1.0 are
// kept as typed. A zero root gives the variable alone, so -1 with roots 0 and 4 is -x(x - 4). A
// single root stands for a double one and is squared. With no roots just the coefficient is left,
// which for 1 is the empty text.
INSTANTIATE_TEST_SUITE_P(
    Fractions, FactoredForm,
    testing::ValuesIn(
        in_kind(Kind::frc,
                {Row{"two_roots", "1", {"3", "2"}, "x", "(x - 3)(x - 2)"},
                 Row{"coefficient_two", "2", {"1/2", "-1"}, "x", "2(x - 1/2)(x + 1)"},
                 Row{"minus_one_and_zero_root", "-1", {"0", "4"}, "x", "-x(x - 4)"},
                 Row{"zero_root_last", "3", {"4", "0"}, "x", "3(x - 4)x"},
                 Row{"double_root", "1", {"-1"}, "x", "(x + 1)^2"},
                 Row{"double_zero_root", "-1", {"0"}, "x", "-x^2"},
                 Row{"opposite_roots", "1", {"10", "-10"}, "x", "(x - 10)(x + 10)"},
                 Row{"fraction_roots", "1", {"1/2", "-3"}, "x", "(x - 1/2)(x + 3)"},
                 Row{"negative_fraction_root", "-3", {"-5/7", "5/7"}, "x", "-3(x + 5/7)(x - 5/7)"},
                 Row{"plus_one_kept", "+1", {"3", "2"}, "x", "+1(x - 3)(x - 2)"},
                 Row{"one_point_zero_kept", "1.0", {"2", "1"}, "x", "1.0(x - 2)(x - 1)"},
                 Row{"minus_one_point_zero_kept", "-1.0", {"2", "1"}, "x", "-1.0(x - 2)(x - 1)"},
                 Row{"fraction_coefficient", "1/2", {"0", "-2"}, "x", "1/2x(x + 2)"},
                 Row{"variable_t", "1", {"3", "2"}, "t", "(t - 3)(t - 2)"},
                 Row{"variable_word", "-2", {"3"}, "speed", "-2(speed - 3)^2"},
                 Row{"variable_cyrillic", "1", {"3", "-2"}, "\u0443", "(\u0443 - 3)(\u0443 + 2)"},
                 Row{"no_roots", "5", {}, "x", "5"}, Row{"no_roots_one", "1", {}, "x", ""}})),
    row_name);

// The console hands over the roots' texts as its lines show them: each is copied as it stands,
// a negative one after its minus, whatever the text holds.
struct TextRow {
    std::string name;
    std::string a;
    std::vector<ShownRoot> roots;
    std::string expected;
};

void PrintTo(const TextRow& row, std::ostream* os) {
    *os << row.name;
}

class FactoredFormOfTexts : public testing::TestWithParam<TextRow> {};

TEST_P(FactoredFormOfTexts, CopiesEachText) {
    const TextRow& row = GetParam();
    std::string out = "kept ";
    nelmora::append_factors(out, row.a, row.roots, "t");
    EXPECT_EQ(out, "kept " + row.expected);
    // The room a front end makes for the form holds it.
    std::size_t text_bytes = 0;
    for (const ShownRoot& root : row.roots)
        text_bytes += root.text.size();
    EXPECT_LE(row.expected.size(),
              nelmora::factors_bound(row.a, row.roots.size(), text_bytes, "t"));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FactoredFormOfTexts,
    testing::Values(
        TextRow{"two_roots", "1", {{1, "3"}, {1, "2"}}, "(t - 3)(t - 2)"},
        TextRow{"negative_after_its_minus", "2", {{1, "0.5"}, {-1, "-1"}}, "2(t - 0.5)(t + 1)"},
        TextRow{"text_as_it_stands", "1", {{1, "2.50"}, {-1, "-1.5E-7"}}, "(t - 2.50)(t + 1.5E-7)"},
        TextRow{"fraction_texts", "-1", {{-1, "-5/7"}, {1, "5/7"}}, "-(t + 5/7)(t - 5/7)"},
        TextRow{"zero_is_the_variable", "3", {{0, "-0.0"}, {1, "4"}}, "3t(t - 4)"},
        TextRow{"double_root", "-1.0", {{-1, "-3"}}, "-1.0(t + 3)^2"},
        TextRow{"double_zero_root", "1", {{0, "0"}}, "t^2"}, TextRow{"no_roots", "-1", {}, "-"}),
    [](const testing::TestParamInfo<TextRow>& info) { return info.param.name; });

// The window passes its integer; its decimal text is the coefficient.
TEST(FactoredFormFromInteger, UsesTheDecimalText) {
    const auto xs = roots<Frc>({"3", "2"});
    EXPECT_EQ(to_multipliers(mpz_class(1), xs), "(x - 3)(x - 2)");
    EXPECT_EQ(to_multipliers(mpz_class(-1), xs), "-(x - 3)(x - 2)");
    // The calls without a third argument rely on x as the default variable.
    EXPECT_EQ(to_multipliers(mpz_class(-12), xs, "y"), "-12(y - 3)(y - 2)");
    // Thirty digits do not fit a 64-bit integer, so the coefficient has to reach its text without
    // passing through a machine word.
    EXPECT_EQ(to_multipliers(mpz_class("123456789012345678901234567890"), xs),
              "123456789012345678901234567890(x - 3)(x - 2)");
}

// Decimal roots keep their exponents; the factors show them trimmed, zeros of any exponent as the
// variable alone, and scientific texts as they stand.
INSTANTIATE_TEST_SUITE_P(
    Decimals, FactoredForm,
    testing::ValuesIn(in_kind(
        Kind::dec,
        {Row{"two_roots", "1", {"3.0", "2.0"}, "x", "(x - 3)(x - 2)"},
         Row{"coefficient_two", "2", {"0.5", "-1"}, "x", "2(x - 0.5)(x + 1)"},
         Row{"negative_zero_root", "-1", {"-0.0", "4.0"}, "x", "-x(x - 4)"},
         Row{"zero_root_last", "3", {"4.0", "0.0"}, "x", "3(x - 4)x"},
         Row{"zero_with_exponent", "1", {"0E+1", "-2.50"}, "x", "x(x + 2.5)"},
         Row{"double_root", "1", {"-1"}, "x", "(x + 1)^2"},
         Row{"opposite_roots", "1", {"10.0", "-10.0"}, "x", "(x - 10)(x + 10)"},
         Row{"one_point_zero_kept", "1.0", {"2.0", "1.0"}, "x", "1.0(x - 2)(x - 1)"},
         Row{"scientific_untouched",
             "1",
             {"1.50E+20", "-1.200E+28"},
             "x",
             "(x - 1.50E+20)(x + 1.200E+28)"},
         Row{"infinite_roots", "1", {"Infinity", "-Infinity"}, "x", "(x - Infinity)(x + Infinity)"},
         Row{"variable_t", "1", {"3.0", "2.0"}, "t", "(t - 3)(t - 2)"}})),
    row_name);

// From a solve to its line, as both front ends do it.
TEST(FactoredFormOfASolve, FollowsTheRoots) {
    // The discriminant is 8, whose root as a double's text is 2.8284271247461903; halved, that is
    // 28284271247461903/20000000000000000. The positive root comes first, and the factors keep
    // that order.
    const auto res =
        nelmora::discriminant("1", "0", "-2", nelmora::kind::Frc, nelmora::full_output);
    EXPECT_EQ(to_multipliers("1", res.Xs),
              "(x - 28284271247461903/20000000000000000)(x + 28284271247461903/20000000000000000)");
    // Here 16 - 16 = 0, so the solve yields the one root 1, which is written as a square.
    const auto twice =
        nelmora::discriminant("-2", "4", "-2", nelmora::kind::Frc, nelmora::full_output);
    EXPECT_EQ(to_multipliers("-2", twice.Xs), "-2(x - 1)^2");
    // The discriminant is 16 and the roots are (-4 + 4)/-2 = 0 and (-4 - 4)/-2 = 4, in that order,
    // so the bare x comes before (x - 4).
    const auto dec =
        nelmora::discriminant("-1", "4", "0", nelmora::kind::Dec, nelmora::full_output);
    EXPECT_EQ(to_multipliers("-1", dec.Xs), "-x(x - 4)");
}

} // namespace
