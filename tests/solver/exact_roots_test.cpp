// SPDX-License-Identifier: GPL-3.0-or-later
// The exact roots' record, with its texts and decimals, for equations a textbook shows and for
// long coefficients.
#include "errors.h"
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

// One expected decimal, held as its text and its exactness, so that a row can state both for the
// real and the imaginary part of each root.
struct Part2 {
    std::string text;
    // True when the text is the whole value, as 0.5 is for 1/2, and false when digits were cut
    // off, as for any multiple of √5. A long text may still be exact: 10^60 is expected as 1 with
    // 27 zeros and E+60, marked true.
    bool exact;
};

// One equation with everything the solver must say about it. Rows are filled by position, and many
// neighbouring fields are strings, so swapping or inserting a field here still compiles while each
// row silently changes its meaning.
struct SolveRow {
    // Also becomes the last part of the test's name, so it must be unique in the table and hold
    // letters, digits and underscores alone.
    std::string name;
    // Kept as text so that ratios such as 1/3 and sixty-digit integers reach the solver unrounded;
    // a double would lose both.
    std::string a, b, c;
    // Follows the sign of D alone. For 1, -5, 6 it is 25 − 24 = 1, which is two_real even though
    // the square root vanishes from the roots.
    RootsKind kind;
    // This is the root before the division by 2a, with an i when D is negative: 1, 2, 5 gives D =
    // 4 − 20 = −16 and so 4i, while the roots show 2i.
    std::string sqrt_text; // √D
    // Says how much is known about what stays under the root. A perfect square and D = 0 both
    // count as square_free; no_small_square is expected where a large rest could still hide a
    // square.
    Radicand state;
    // Both forms keep the ± unevaluated, so roots 3 and 2 appear as (5 ± 1)/2. The plain text uses
    // the typographic minus sign, the LaTeX the ASCII hyphen; the two look alike in an editor but
    // do not compare equal.
    std::string roots_text, roots_latex;
    // The first root takes +√D before the division by 2a, so it is not always the larger one. For
    // -1, 5, -6 it is (−5 + 1)/(−2) = 2 and the second is (−5 − 1)/(−2) = 3.
    std::string x1_text, x2_text;
    // The count is of significant digits, so the zero before the point in 0.38… is not one of
    // them. Inexact values keep a trailing zero, as in …914080, while exact ones are not padded.
    // The minus here is the ASCII one.
    Part2 x1_re, x1_im, x2_re, x2_im; // 28-digit decimals
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SolveRow. Without it a failing row would be printed as raw bytes.
void PrintTo(const SolveRow& row, std::ostream* os) {
    *os << row.name;
}

// Holds no state of its own; it ties the test body to the table of rows, and each row runs as a
// separate test.
class ExactRootsSolve : public testing::TestWithParam<SolveRow> {};

// The checks are EXPECT rather than ASSERT, so one wrong text does not keep the others of the same
// row from being reported.
TEST_P(ExactRootsSolve, RecordTextsAndDecimals) {
    const SolveRow& row = GetParam();
    const ExactRoots r = exact_roots(q(row.a), q(row.b), q(row.c));
    // D is worked out again from the coefficients as given, without clearing denominators: 1/2,
    // 1/3, -1/5 must give 1/9 + 2/5 = 23/45, whose root is √115/15.
    EXPECT_EQ(r.discr, q(row.b) * q(row.b) - 4 * q(row.a) * q(row.c));
    EXPECT_EQ(r.kind, row.kind);
    // The part both roots share, which for a complex pair is the real part. The division needs a ≠
    // 0, so an equation with a = 0 cannot be a row here.
    EXPECT_EQ(r.p, -q(row.b) / (2 * q(row.a)));
    EXPECT_EQ(surd_text(r.sqrt_discr), row.sqrt_text);
    EXPECT_EQ(r.sqrt_discr.state, row.state);
    EXPECT_EQ(roots_text(r), row.roots_text);
    EXPECT_EQ(roots_latex(r), row.roots_latex);
    // Unlike the joint form, a single root is evaluated when nothing is left under the root: (5 +
    // 1)/2 must come out as 3.
    EXPECT_EQ(root_text(r, Root::first), row.x1_text);
    EXPECT_EQ(root_text(r, Root::second), row.x2_text);
    // No digit count is passed, so these checks also pin the default precision of root_decimal.
    const auto expect_decimal = [&](Root which, Part part, const Part2& want) {
        const DecimalText got = root_decimal(r, which, part);
        // All four calls below fail at this same place, so the message has to say which root and
        // which part was wrong.
        EXPECT_EQ(got.text, want.text)
            << (which == Root::first ? "x1" : "x2") << (part == Part::real ? " re" : " im");
        // Compared apart from the text, because digits alone cannot tell a rounded value from one
        // that ends there.
        EXPECT_EQ(got.exact, want.exact) << got.text;
    };
    expect_decimal(Root::first, Part::real, row.x1_re);
    // The imaginary part is asked for real roots too, and must then be an exact 0 rather than an
    // error.
    expect_decimal(Root::first, Part::imaginary, row.x1_im);
    expect_decimal(Root::second, Part::real, row.x2_re);
    expect_decimal(Root::second, Part::imaginary, row.x2_im);
}

// The imaginary part expected of real roots, and of the double root.
const Part2 zero{"0", true};

// The sixty-digit square shows that size alone does not stop simplification: with b = −(10^60 + 1)
// and c = 10^60, D = (10^60 + 1)² − 4·10^60 = (10^60 − 1)², so the roots are 10^60 and 1. The
// function at the end names each test after its row instead of its index.
INSTANTIATE_TEST_SUITE_P(
    Equations, ExactRootsSolve,
    testing::Values(
        SolveRow{"golden",
                 "1",
                 "-3",
                 "1",
                 RootsKind::two_real,
                 "√5",
                 Radicand::square_free,
                 "(3 ± √5)/2",
                 "\\frac{3 \\pm \\sqrt{5}}{2}",
                 "(3 + √5)/2",
                 "(3 − √5)/2",
                 {"2.618033988749894848204586834", false},
                 zero,
                 {"0.3819660112501051517954131656", false},
                 zero},
        SolveRow{"whole_rational_part",
                 "1",
                 "2",
                 "-1",
                 RootsKind::two_real,
                 "2√2",
                 Radicand::square_free,
                 "−1 ± √2",
                 "-1 \\pm \\sqrt{2}",
                 "−1 + √2",
                 "−1 − √2",
                 {"0.4142135623730950488016887242", false},
                 zero,
                 {"-2.414213562373095048801688724", false},
                 zero},
        SolveRow{"no_rational_part",
                 "1",
                 "0",
                 "-8",
                 RootsKind::two_real,
                 "4√2",
                 Radicand::square_free,
                 "±2√2",
                 "\\pm 2\\sqrt{2}",
                 "2√2",
                 "−2√2",
                 {"2.828427124746190097603377448", false},
                 zero,
                 {"-2.828427124746190097603377448", false},
                 zero},
        SolveRow{"square_discriminant",
                 "1",
                 "-5",
                 "6",
                 RootsKind::two_real,
                 "1",
                 Radicand::square_free,
                 "(5 ± 1)/2",
                 "\\frac{5 \\pm 1}{2}",
                 "3",
                 "2",
                 {"3", true},
                 zero,
                 {"2", true},
                 zero},
        SolveRow{"negative_a_square",
                 "-1",
                 "5",
                 "-6",
                 RootsKind::two_real,
                 "1",
                 Radicand::square_free,
                 "(5 ± 1)/2",
                 "\\frac{5 \\pm 1}{2}",
                 "2",
                 "3",
                 {"2", true},
                 zero,
                 {"3", true},
                 zero},
        SolveRow{"negative_a_surd",
                 "-1",
                 "3",
                 "-1",
                 RootsKind::two_real,
                 "√5",
                 Radicand::square_free,
                 "(3 ± √5)/2",
                 "\\frac{3 \\pm \\sqrt{5}}{2}",
                 "(3 − √5)/2",
                 "(3 + √5)/2",
                 {"0.3819660112501051517954131656", false},
                 zero,
                 {"2.618033988749894848204586834", false},
                 zero},
        SolveRow{"double_root",
                 "4",
                 "-4",
                 "1",
                 RootsKind::double_root,
                 "0",
                 Radicand::square_free,
                 "1/2",
                 "\\frac{1}{2}",
                 "1/2",
                 "1/2",
                 {"0.5", true},
                 zero,
                 {"0.5", true},
                 zero},
        SolveRow{"complex_whole",
                 "1",
                 "2",
                 "5",
                 RootsKind::complex_pair,
                 "4i",
                 Radicand::square_free,
                 "−1 ± 2i",
                 "-1 \\pm 2i",
                 "−1 + 2i",
                 "−1 − 2i",
                 {"-1", true},
                 {"2", true},
                 {"-1", true},
                 {"-2", true}},
        SolveRow{"complex_negative_a",
                 "-1",
                 "2",
                 "-5",
                 RootsKind::complex_pair,
                 "4i",
                 Radicand::square_free,
                 "1 ± 2i",
                 "1 \\pm 2i",
                 "1 − 2i",
                 "1 + 2i",
                 {"1", true},
                 {"-2", true},
                 {"1", true},
                 {"2", true}},
        SolveRow{"complex_surd",
                 "1",
                 "1",
                 "1",
                 RootsKind::complex_pair,
                 "i√3",
                 Radicand::square_free,
                 "(−1 ± i√3)/2",
                 "\\frac{-1 \\pm i\\sqrt{3}}{2}",
                 "(−1 + i√3)/2",
                 "(−1 − i√3)/2",
                 {"-0.5", true},
                 {"0.8660254037844386467637231708", false},
                 {"-0.5", true},
                 {"-0.8660254037844386467637231708", false}},
        SolveRow{"rational_coefficients",
                 "1/2",
                 "1/3",
                 "-1/5",
                 RootsKind::two_real,
                 "√115/15",
                 Radicand::square_free,
                 "(−5 ± √115)/15",
                 "\\frac{-5 \\pm \\sqrt{115}}{15}",
                 "(−5 + √115)/15",
                 "(−5 − √115)/15",
                 {"0.3815870196509072203209439781", false},
                 zero,
                 {"-1.048253686317573886987610645", false},
                 zero},
        // 999983 is the largest prime below the bound, so its square is found and divided out.
        SolveRow{"square_of_prime_below_bound",
                 "1",
                 "0",
                 "-1999932000578",
                 RootsKind::two_real,
                 "1999966√2",
                 Radicand::square_free,
                 "±999983√2",
                 "\\pm 999983\\sqrt{2}",
                 "999983√2",
                 "−999983√2",
                 {"1414189.520742534706185859096", false},
                 zero,
                 {"-1414189.520742534706185859096", false},
                 zero},
        // 1000003² · 2: what is left after the trial division is the square 1000003².
        SolveRow{"square_of_prime_above_bound_left_square",
                 "1",
                 "0",
                 "-2000012000018",
                 RootsKind::two_real,
                 "2000006√2",
                 Radicand::square_free,
                 "±1000003√2",
                 "\\pm 1000003\\sqrt{2}",
                 "1000003√2",
                 "−1000003√2",
                 {"1414217.805013782168086835129", false},
                 zero,
                 {"-1414217.805013782168086835129", false},
                 zero},
        // 1000003² · 1000033: the rest is no square, and large enough to hide one.
        SolveRow{"square_of_prime_above_bound_hidden",
                 "1",
                 "0",
                 "-1000039000207000297",
                 RootsKind::two_real,
                 "2√1000039000207000297",
                 Radicand::no_small_square,
                 "±√1000039000207000297",
                 "\\pm \\sqrt{1000039000207000297}",
                 "√1000039000207000297",
                 "−√1000039000207000297",
                 {"1000019499.913376837647914080", false},
                 zero,
                 {"-1000019499.913376837647914080", false},
                 zero},
        SolveRow{"sixty_digit_square",
                 "1",
                 "-1000000000000000000000000000000000000000000000000000000000001",
                 "1000000000000000000000000000000000000000000000000000000000000",
                 RootsKind::two_real,
                 "999999999999999999999999999999999999999999999999999999999999",
                 Radicand::square_free,
                 "(1000000000000000000000000000000000000000000000000000000000001 ± "
                 "999999999999999999999999999999999999999999999999999999999999)/2",
                 "\\frac{1000000000000000000000000000000000000000000000000000000000001 \\pm "
                 "999999999999999999999999999999999999999999999999999999999999}{2}",
                 "1000000000000000000000000000000000000000000000000000000000000",
                 "1",
                 {"1.000000000000000000000000000E+60", true},
                 zero,
                 {"1", true},
                 zero},
        SolveRow{
            "sixty_digit_surd",
            "123456789012345678901234567890123456789012345678901234567891",
            "-987654321098765432109876543210987654321098765432109876543210",
            "-555555555555555555555555555555555555555555555555555555555555",
            RootsKind::two_real,
            "2√3124523695031245236475003810344688309704187623837390641670435558603878837067520911"
            "82746539399481786968068891999618960530",
            Radicand::no_small_square,
            "(493827160549382716054938271605493827160549382716054938271605 ± "
            "√3124523695031245236475003810344688309704187623837390641670435558603878837067520911"
            "82746539399481786968068891999618960530)/"
            "123456789012345678901234567890123456789012345678901234567891",
            "\\frac{493827160549382716054938271605493827160549382716054938271605 \\pm "
            "\\sqrt{31245236950312452364750038103446883097041876238373906416704355586038788370675"
            "2091182746539399481786968068891999618960530}}{"
            "123456789012345678901234567890123456789012345678901234567891}",
            "(493827160549382716054938271605493827160549382716054938271605 + "
            "√3124523695031245236475003810344688309704187623837390641670435558603878837067520911"
            "82746539399481786968068891999618960530)/"
            "123456789012345678901234567890123456789012345678901234567891",
            "(493827160549382716054938271605493827160549382716054938271605 − "
            "√3124523695031245236475003810344688309704187623837390641670435558603878837067520911"
            "82746539399481786968068891999618960530)/"
            "123456789012345678901234567890123456789012345678901234567891",
            {"8.527692642193018786363313618", false},
            zero,
            {"-0.5276925692930181229733075810", false},
            zero}),
    [](const testing::TestParamInfo<SolveRow>& info) { return info.param.name; });

// a = 0 is said as the front ends say it, not as a division that failed.
TEST(ExactRoots, ZeroLeadingCoefficientIsNoQuadratic) {
    // Written out instead of EXPECT_THROW because the caught error is inspected. An exception of
    // another type passes the handler by and GoogleTest reports it as a failure.
    try {
        // x + 1 = 0 does have a root, yet it must be refused and not solved as a linear equation.
        exact_roots(0, 1, 1);
        // Reached only when nothing was thrown; without it a solver that accepted a = 0 would
        // pass.
        FAIL() << "no failure";
    } catch (const nelmora::InputError& e) {
        EXPECT_EQ(e.failure().problem, nelmora::InputProblem::not_quadratic);
        // STREQ compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(e.what(), "a = 0: not a quadratic equation");
    }
}

} // namespace
