// SPDX-License-Identifier: GPL-3.0-or-later
// The exact roots and their numbers as written for people and for LaTeX.
#include "exact_roots.h"
#include "rationals.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace nelmora;
using nelmora_test::q;

// Plain text writes the minus as U+2212, LaTeX as an ASCII hyphen placed before \frac rather than
// in the numerator. A whole number has no denominator in either form.
TEST(ExactRootsText, Rationals) {
    EXPECT_EQ(rational_text(q("-3/4")), "−3/4");
    EXPECT_EQ(rational_text(q("5")), "5");
    EXPECT_EQ(rational_latex(q("-3/4")), "-\\frac{3}{4}");
    EXPECT_EQ(rational_latex(q("-5")), "-5");
}

// A complex root's decimal joins its two parts; exact only when both are.
TEST(ExactRootsText, RootDecimals) {
    // The roots are (3 ± √5)/2, and the second is 0.381966…, which five digits round to 0.38197.
    // It is irrational, so exact must be false.
    const ExactRoots golden = exact_roots(1, -3, 1);
    const DecimalText x2 = root_decimal_text(golden, Root::second, 5);
    EXPECT_EQ(x2.text, "0.38197");
    EXPECT_FALSE(x2.exact);
    // The first root lies just below −10⁻³⁰ and is not equal to it, so its rounded digits keep
    // their trailing zeros.
    const ExactRoots tiny = exact_roots(1, mpz_class("1000000000000000000000000000000"), 1);
    EXPECT_EQ(root_decimal_text(tiny, Root::first).text, "−1.000000000000000000000000000E−30");
    const ExactRoots complex = exact_roots(1, 1, 1);
    EXPECT_EQ(root_decimal_text(complex, Root::second).text,
              "−0.5 − 0.8660254037844386467637231708i");
    EXPECT_EQ(root_decimal_latex(complex, Root::first).text,
              "-0.5 + 0.8660254037844386467637231708i");
    // D = 16 − 80 = −64, so the roots are (4 ± 8i)/8. Both parts end as decimals, which makes the
    // text exact, and an imaginary part of one is still written as 1i.
    const DecimalText whole = root_decimal_text(exact_roots(4, -4, 5), Root::first);
    EXPECT_EQ(whole.text, "0.5 + 1i");
    EXPECT_TRUE(whole.exact);
}

// Both writers get the same v and digits. The digits field is the most significant digits kept,
// not a fixed width: −1/1000 with two digits gives −1 × 10⁻³, not −1.0 × 10⁻³.
struct ScientificRow {
    std::string name, v;
    long digits;
    std::string text, latex;
};

void PrintTo(const ScientificRow& row, std::ostream* os) {
    *os << row.name;
}

class ExactRootsScientific : public testing::TestWithParam<ScientificRow> {};

TEST_P(ExactRootsScientific, RoundedAndWrittenWithAPowerOfTen) {
    const ScientificRow& row = GetParam();
    EXPECT_EQ(scientific_text(q(row.v), row.digits), row.text);
    EXPECT_EQ(scientific_latex(q(row.v), row.digits), row.latex);
}

// A power of zero is left out, so 6 stays 6, and 996/1000, which rounds to 1.0, becomes a bare 1.
// The tie 125/1000 = 1.25 × 10⁻¹ goes to the even digit, 1.2.
INSTANTIATE_TEST_SUITE_P(
    Values, ExactRootsScientific,
    testing::Values(
        ScientificRow{"small", "34/100000000000000000", 2, "3.4 × 10⁻¹⁶", "3.4 \\times 10^{-16}"},
        ScientificRow{"whole", "6", 2, "6", "6"}, ScientificRow{"zero", "0", 2, "0", "0"},
        ScientificRow{"trailing_zero_dropped", "-1/1000", 2, "−1 × 10⁻³", "-1 \\times 10^{-3}"},
        ScientificRow{"large", "341", 2, "3.4 × 10²", "3.4 \\times 10^{2}"},
        // Just below one: rounded to two digits, not to the next power of ten.
        ScientificRow{"just_below_one", "96/100", 2, "9.6 × 10⁻¹", "9.6 \\times 10^{-1}"},
        ScientificRow{"rounds_up_to_a_power", "996/1000", 2, "1", "1"},
        ScientificRow{"half_even", "125/1000", 2, "1.2 × 10⁻¹", "1.2 \\times 10^{-1}"}),
    [](const testing::TestParamInfo<ScientificRow>& info) { return info.param.name; });

TEST(ExactRootsText, LatexVariablesAndExponents) {
    // A long name is set in pieces TeX may break between, after separators where it can.
    EXPECT_EQ(latex_variable("height_of_the_ball"),
              "\\text{height\\_}\\allowbreak\\text{of\\_}\\allowbreak\\text{the\\_}"
              "\\allowbreak\\text{ball}");
    // With no separator to cut after, the 26 letters fall into pieces of 12, 12 and 2.
    EXPECT_EQ(latex_variable("abcdefghijklmnopqrstuvwxyz"),
              "\\text{abcdefghijkl}\\allowbreak\\text{mnopqrstuvwx}\\allowbreak\\text{yz}");
    // Pieces end at whole characters: twelve Cyrillic letters of two bytes each.
    EXPECT_EQ(latex_variable("швидкістьтілавмомент"),
              "\\text{швидкістьтіл}\\allowbreak\\text{авмомент}");
    EXPECT_EQ(latex_escaped("a\tb"), "a b");
    // An exponent's sign is the number's, not a binary minus.
    const ExactRoots tiny = exact_roots(1, mpz_class("1000000000000000000000000000000"), 1);
    // The braces around −30 make TeX set it as one ordinary item, without the spacing of a
    // subtraction.
    EXPECT_EQ(root_decimal_latex(tiny, Root::first).text,
              "-1.000000000000000000000000000\\mathrm{E}{-30}");
}

TEST(ExactRootsText, LatexEscapes) {
    // The empty groups matter: without them \~ and \^ would put an accent on the next character,
    // and \textbackslash would swallow the space after it. Backslashes and braces that the
    // escaping itself adds must not be escaped again.
    EXPECT_EQ(latex_escaped("a_b%&#$ {x} ~^\\ <|>"),
              "a\\_b\\%\\&\\#\\$ \\{x\\} \\~{}\\^{}\\textbackslash{} "
              "\\textless{}\\textbar{}\\textgreater{}");
    EXPECT_EQ(latex_escaped("Рівняння"), "Рівняння");
    EXPECT_EQ(latex_variable("x"), "x");
    // Outside \text, TeX would set xy as the product of x and y, so only the one-letter name above
    // stays bare.
    EXPECT_EQ(latex_variable("xy"), "\\text{xy}");
    EXPECT_EQ(latex_variable("t_1"), "\\text{t\\_1}");
}

// How a line says the roots, for both programs: rational pairs one by one, any other pair with
// ±, a double root alone.
struct SaidRow {
    // The form decides which texts are filled: two_rational uses first and second and leaves both
    // empty, while the other forms use both alone. The test compares all three, so a text left in
    // the wrong field fails too.
    std::string name;
    std::string a, b, c;
    RootsSaid::Form form;
    std::string both, first, second;
};

void PrintTo(const SaidRow& row, std::ostream* os) {
    *os << row.name;
}

class ExactRootsSaid : public testing::TestWithParam<SaidRow> {};

TEST_P(ExactRootsSaid, OneFormForEveryLine) {
    const SaidRow& row = GetParam();
    const RootsSaid said = roots_said(exact_roots(q(row.a), q(row.b), q(row.c)));
    EXPECT_EQ(said.form, row.form);
    EXPECT_EQ(said.both, row.both);
    EXPECT_EQ(said.first, row.first);
    EXPECT_EQ(said.second, row.second);
}

using Form = RootsSaid::Form;

// The order of a rational pair follows the sign before √D, not the size. For −2, 3, −1, D = 9 − 8
// = 1: first is (−3 + 1)/(−4) = 1/2 and second is (−3 − 1)/(−4) = 1. Surds come out reduced: for
// 1, 0, −8, D = 32 and √32/2 = 2√2, and a zero rational part is dropped, leaving ±2√2.
INSTANTIATE_TEST_SUITE_P(
    Equations, ExactRootsSaid,
    testing::Values(SaidRow{"whole_pair", "1", "-5", "6", Form::two_rational, "", "3", "2"},
                    SaidRow{"fraction_pair_first_is_smaller_for_negative_a", "-2", "3", "-1",
                            Form::two_rational, "", "1/2", "1"},
                    SaidRow{"zero_among_them", "2", "-3", "0", Form::two_rational, "", "3/2", "0"},
                    SaidRow{"surds", "1", "-3", "1", Form::two_surds, "(3 ± √5)/2", "", ""},
                    SaidRow{"surds_without_a_rational_part", "1", "0", "-8", Form::two_surds,
                            "±2√2", "", ""},
                    SaidRow{"double_root", "4", "-12", "9", Form::double_root, "3/2", "", ""},
                    SaidRow{"complex", "1", "2", "5", Form::complex_pair, "−1 ± 2i", "", ""},
                    SaidRow{"complex_with_a_whole_imaginary_square", "1", "0", "4",
                            Form::complex_pair, "±2i", "", ""}),
    [](const testing::TestParamInfo<SaidRow>& info) { return info.param.name; });

} // namespace
