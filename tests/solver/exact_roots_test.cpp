// SPDX-License-Identifier: GPL-3.0-or-later
// Exact roots in surds: the record, its texts and its decimals, for equations a textbook shows,
// for square factors on either side of the trial division's bound, and for long coefficients.
#include "errors.h"
#include "exact_roots.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace nelmora;

// Feeds coefficients and radicands written as strings into the solver as rationals, then holds the
// record it returns, and the texts and decimals derived from it, against literals and against
// values recomputed here with GMP. Tables of rows drive parameterised tests; plain tests take the
// cases that need built-up numbers or a caught failure. Strings are reduced to lowest terms first,
// because GMP's rational arithmetic and comparison expect canonical operands: 125/1000 has to
// become 1/8. Row names become test-name suffixes, so within a table they must be unique and made
// of letters, digits and underscores.
mpq_class q(const std::string& text) {
    // The constructor throws std::invalid_argument on text that is no rational, but keeps common
    // factors, which is why the next step is needed.
    mpq_class v(text);
    v.canonicalize();
    return v;
}

// An expected decimal and whether it is the value itself or a rounding of it: "-0.5" with true,
// "0.8660254037844386467637231708" with false. The text alone cannot tell the two apart.
struct Part2 {
    std::string text;
    bool exact;
};

// Coefficients are strings because some have 60 digits or are fractions. The x1 fields belong to
// the root that takes +√D over 2a and the x2 fields to the one that takes −√D, so with a < 0 the
// real x1 is the smaller root. The texts use the minus sign "−", while the LaTeX and the decimals
// use the ASCII hyphen; a new row has to keep that difference.
struct SolveRow {
    std::string name;
    std::string a, b, c;
    RootsKind kind;
    std::string sqrt_text; // √D
    // How much is known about the radicand. It is square_free when no square can be left in it,
    // and no_small_square when the search found none but a large one could still be hidden.
    Radicand state;
    // Both roots in one expression with ±, over a common positive denominator. It is not split up
    // when √D is whole: "(5 ± 1)/2" stays, while x1_text and x2_text give 3 and 2.
    std::string roots_text, roots_latex;
    std::string x1_text, x2_text;
    Part2 x1_re, x1_im, x2_re, x2_im; // 28-digit decimals
};

// GoogleTest picks this up by argument-dependent lookup when it prints a parameter; without it a
// failing row would be shown as a dump of the struct's bytes.
void PrintTo(const SolveRow& row, std::ostream* os) {
    *os << row.name;
}

class ExactRootsSolve : public testing::TestWithParam<SolveRow> {};

// The discriminant and the rational part are recomputed here from the coefficients; the other
// expectations are literals from the row. A mistyped coefficient therefore shows up as a mismatch
// with the texts rather than passing unnoticed.
TEST_P(ExactRootsSolve, RecordTextsAndDecimals) {
    const SolveRow& row = GetParam();
    const ExactRoots r = exact_roots(q(row.a), q(row.b), q(row.c));
    // Exact rational arithmetic, so equality is meant literally. For 1/2, 1/3, −1/5 it is 1/9 +
    // 2/5 = 23/45.
    EXPECT_EQ(r.discr, q(row.b) * q(row.b) - 4 * q(row.a) * q(row.c));
    EXPECT_EQ(r.kind, row.kind);
    // For golden this is 3/2, and for negative_a_surd −3/(−2) gives 3/2 as well: the sign of a has
    // to be divided in, not dropped.
    EXPECT_EQ(r.p, -q(row.b) / (2 * q(row.a)));
    // This is √D before the division by 2a. For 1, 0, −8 the discriminant is 32 and the text is
    // "4√2", though the roots are ±2√2.
    EXPECT_EQ(surd_text(r.sqrt_discr), row.sqrt_text);
    EXPECT_EQ(r.sqrt_discr.state, row.state);
    EXPECT_EQ(roots_text(r), row.roots_text);
    EXPECT_EQ(roots_latex(r), row.roots_latex);
    EXPECT_EQ(root_text(r, Root::first), row.x1_text);
    EXPECT_EQ(root_text(r, Root::second), row.x2_text);
    // No digit count is passed, so this also checks that the default is 28 significant digits. The
    // root and part are streamed into the message because four calls share these two assertions.
    const auto expect_decimal = [&](Root which, Part part, const Part2& want) {
        const DecimalText got = root_decimal(r, which, part);
        EXPECT_EQ(got.text, want.text)
            << (which == Root::first ? "x1" : "x2") << (part == Part::real ? " re" : " im");
        // Checked apart from the text, since a rounded decimal and an exact one can read the same.
        EXPECT_EQ(got.exact, want.exact) << got.text;
    };
    expect_decimal(Root::first, Part::real, row.x1_re);
    // Asked for real roots too: the imaginary part must then come back as an exact "0", not as a
    // failure.
    expect_decimal(Root::first, Part::imaginary, row.x1_im);
    expect_decimal(Root::second, Part::real, row.x2_re);
    expect_decimal(Root::second, Part::imaginary, row.x2_im);
}

// The imaginary part expected in the rows with real or double roots.
const Part2 zero{"0", true};

// The expected strings can be worked out by hand. For rational_coefficients, D = 23/45 = 115/225,
// so √D = √115/15; 2a is 1 and the rational part is −1/3 = −5/15, which gives (−5 ± √115)/15. For
// sixty_digit_square, b is −(10⁶⁰ + 1) and c is 10⁶⁰, so D = (10⁶⁰ − 1)² and the roots are 10⁶⁰
// and 1. The first prints with an exponent, as it has more than 28 digits, and still counts as
// exact.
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
    // A try block instead of EXPECT_THROW, because the caught error's problem code and its message
    // are both inspected. An exception of another type leaves the handler untouched and GoogleTest
    // reports it as a failure.
    try {
        exact_roots(0, 1, 1);
        // Reached only when the call returns. FAIL records the failure and leaves the test
        // function.
        FAIL() << "no failure";
    } catch (const nelmora::InputError& e) {
        EXPECT_EQ(e.failure().problem, nelmora::InputProblem::not_quadratic);
        EXPECT_STREQ(e.what(), "a = 0: not a quadratic equation");
    }
}

// One number under a root and its simplified form. The number may be a fraction or negative; the
// radicand left under the root is a positive integer, and the denominator goes into the
// coefficient. For 45/4 that is 3/2 · √5.
struct SqrtRow {
    std::string name;
    std::string r;
    std::string text, latex;
    std::string radicand;
};

void PrintTo(const SqrtRow& row, std::ostream* os) {
    *os << row.name;
}

class ExactRootsSqrt : public testing::TestWithParam<SqrtRow> {};

// Literals check the form, and the last assertion checks the value without relying on them.
TEST_P(ExactRootsSqrt, Simplified) {
    const SqrtRow& row = GetParam();
    const Surd s = simplify_sqrt(q(row.r));
    EXPECT_EQ(surd_text(s), row.text);
    EXPECT_EQ(surd_latex(s), row.latex);
    // The radicand is 1 when nothing is left under the root, and that holds for zero as well: 0 is
    // kept as 0·√1.
    EXPECT_EQ(s.radicand, mpz_class(row.radicand));
    EXPECT_EQ(s.state, Radicand::square_free);
    // The identity that makes a simplification correct: coefficient² · radicand = |r|. For 45/4 it
    // reads 9/4 · 5. The absolute value is needed because the radicand stays positive for a
    // negative number: for −12 it is 2² · 3 = 12, and the i appears in the texts.
    EXPECT_EQ(s.coefficient * s.coefficient * s.radicand, abs(q(row.r)));
}

// A fraction whose denominator is no square is widened until it is: 1/2 = 2/4, hence √2/2 with
// radicand 2. A coefficient of 1 is not written before a root or before i, so 5 gives "√5" and −1
// gives "i", but 49 gives "7" since no root follows.
INSTANTIATE_TEST_SUITE_P(
    Radicands, ExactRootsSqrt,
    testing::Values(SqrtRow{"eight", "8", "2√2", "2\\sqrt{2}", "2"},
                    SqrtRow{"fifty", "50", "5√2", "5\\sqrt{2}", "2"},
                    SqrtRow{"twelve", "12", "2√3", "2\\sqrt{3}", "3"},
                    SqrtRow{"prime", "5", "√5", "\\sqrt{5}", "5"},
                    SqrtRow{"square", "49", "7", "7", "1"}, SqrtRow{"zero", "0", "0", "0", "1"},
                    SqrtRow{"negative", "-12", "2i√3", "2i\\sqrt{3}", "3"},
                    SqrtRow{"minus_one", "-1", "i", "i", "1"},
                    SqrtRow{"half", "1/2", "√2/2", "\\frac{\\sqrt{2}}{2}", "2"},
                    SqrtRow{"square_fraction", "9/4", "3/2", "\\frac{3}{2}", "1"},
                    SqrtRow{"fraction", "45/4", "3√5/2", "\\frac{3\\sqrt{5}}{2}", "5"}),
    [](const testing::TestParamInfo<SqrtRow>& info) { return info.param.name; });

// This plain test and the table above can share a suite name, because GoogleTest registers the
// table's tests under the prefix "Radicands/".
TEST(ExactRootsSqrt, HighPowersOfSmallPrimes) {
    // 2¹⁰⁰¹·3⁵⁰¹·5: exponents far beyond one division per prime.
    mpz_class two, three;
    mpz_ui_pow_ui(two.get_mpz_t(), 2, 1001);
    mpz_ui_pow_ui(three.get_mpz_t(), 3, 501);
    const Surd s = simplify_sqrt(mpq_class(two * three * 5));
    mpz_class root_two, root_three;
    // Half of each odd exponent, rounded down, goes into the coefficient: 1001 = 2·500 + 1 and 501
    // = 2·250 + 1.
    mpz_ui_pow_ui(root_two.get_mpz_t(), 2, 500);
    mpz_ui_pow_ui(root_three.get_mpz_t(), 3, 250);
    EXPECT_EQ(s.coefficient, mpq_class(root_two * root_three));
    // One factor of 2, of 3 and of 5 stays behind: 2·3·5 = 30.
    EXPECT_EQ(s.radicand, 30);
    EXPECT_EQ(s.state, Radicand::square_free);
}

TEST(ExactRootsSqrt, SquaresOfManyPrimesAcrossTheTable) {
    // Every prime below 20,000 squared, times 999983 and 1000003 once each: factors spread
    // over many leaves of the search, and a radicand left with two primes around the bound.
    mpz_class product = 1;
    // mpz_probab_prime_p returns 0 for a composite number and a nonzero value otherwise. The
    // expectation below doesn't lean on this test: whatever numbers are multiplied in, their
    // product is squared and so comes out of the root whole.
    for (unsigned long p = 2; p < 20000; ++p)
        if (mpz_probab_prime_p(mpz_class(p).get_mpz_t(), 25))
            product *= p;
    // Multiplication runs from the left, so each plain integer meets a big one and nothing is
    // computed in int. 999983 is found by the search; 1000003 is what remains, and since it is
    // below the square of the bound and has no divisor under the bound, it must be prime.
    const Surd s = simplify_sqrt(mpq_class(product * product * 999983 * 1000003));
    EXPECT_EQ(s.coefficient, mpq_class(product));
    // One factor is made an mpz_class first, because 999983 · 1000003 is about 10¹² and does not
    // fit a 32-bit int.
    EXPECT_EQ(s.radicand, mpz_class(999983) * 1000003);
    EXPECT_EQ(s.state, Radicand::square_free);
}

// A radicand given by its factorisation: its root and radicand follow from the exponents.
using Factors = std::vector<std::pair<unsigned long, unsigned long>>; // prime, exponent

// The number tested is the product of both factor lists. A prime may stand only once in a row: the
// expected root is built entry by entry, so {p, 1} listed twice would put p² into the expected
// radicand where the true coefficient gains a p.
struct FactorRow {
    std::string name;
    // A prime to the power e gives p^(e/2), rounded down, to the root and one p to the radicand
    // when e is odd.
    Factors factors;
    Radicand state;
    Factors left_whole = {}; // above the bound and no square: they stay in the radicand as they are
};

void PrintTo(const FactorRow& row, std::ostream* os) {
    *os << row.name;
}

// The first n odd primes (from 3) or primes (from 2), the i-th to the power n + 1 − i: n
// distinct exponents.
Factors descending_powers(unsigned long n, unsigned long first) {
    // For 65 and 2 the list is 2⁶⁵, 3⁶⁴, 5⁶³ and so on down to 313¹.
    Factors f;
    // The starting number goes into the list unchecked, so the caller has to pass a prime.
    mpz_class p = first;
    // The counter is unsigned: the loop has to stop at 1, as a test for e >= 0 would hold for
    // ever. With n = 0 the list is empty.
    for (unsigned long e = n; e >= 1; --e) {
        f.emplace_back(p.get_ui(), e);
        // GMP lets the result overwrite the argument, so p steps to the next prime in place.
        mpz_nextprime(p.get_mpz_t(), p.get_mpz_t());
    }
    return f;
}

// Every 997th prime below the bound (from 3, the last of them 999727) to the powers 1, 2, 3, …
// in turn: distinct exponents on primes from every segment of the search.
// The primes come from a plain sieve, made once: every test process lists every row, and
// stepping with mpz_nextprime cost each of them a quarter of a second.
Factors spread_powers() {
    // A local static is initialised on the first call only; later calls skip the sieve and copy
    // the finished list.
    static const Factors made = [] {
        // The index is the number itself. Even entries are never read, since the walk below takes
        // odd numbers only, so they are left unmarked although they are composite.
        std::vector<bool> composite(1000000);
        Factors f;
        unsigned long i = 0;
        for (unsigned long p = 3; p < composite.size(); p += 2) {
            if (composite[p])
                continue;
            // Smaller odd multiples already have a smaller prime factor: for 7, the entries 21 and
            // 35 were marked by 3 and 5, so marking starts at 49. The step of 2p passes over the
            // even multiples. Because marking runs ahead of the walk, an entry is final by the
            // time p reaches it.
            for (unsigned long m = p * p; m < composite.size(); m += 2 * p)
                composite[m] = true;
            // The counter moves for each odd prime, taken or not, so it must be increased in the
            // condition. Prime number 0, which is 3, is taken, then numbers 997, 1994 and so on.
            // The size is read before the new entry goes in, which makes the exponents 1, 2, 3, …
            // up to 79.
            if (i++ % 997 == 0)
                f.emplace_back(p, f.size() + 1);
        }
        return f;
    }();
    // Returned by value, so a caller that appends to its list leaves the cached one as it was.
    return made;
}

// The first list is taken by value and extended as a copy. The two lists must have no prime in
// common, for the reason given at the row type.
Factors with(Factors f, const Factors& more) {
    f.insert(f.end(), more.begin(), more.end());
    return f;
}

class ExactRootsFactors : public testing::TestWithParam<FactorRow> {};

// The number, its root and its radicand are built side by side from the same exponents, so the
// expectation is found without factorising anything. That allows numbers of thousands of digits
// without literals.
TEST_P(ExactRootsFactors, EveryExponentFound) {
    const FactorRow& row = GetParam();
    mpz_class n = 1, root = 1, radicand = 1;
    for (const auto& [p, e] : row.factors) {
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), p, e);
        n *= power;
        // Integer division drops the odd one: for 2⁶⁵ the root gets 2³², and the check below puts
        // one 2 into the radicand, as 2⁶⁵ = (2³²)² · 2.
        mpz_ui_pow_ui(power.get_mpz_t(), p, e / 2);
        root *= power;
        if (e % 2 == 1)
            radicand *= p;
    }
    // These powers go whole into the number and the radicand, and none of them into the root, even
    // when the exponent is above 1: 1000003³⁰⁰⁰¹ holds a huge square, yet it is expected to stay
    // under the root.
    for (const auto& [p, e] : row.left_whole) {
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), p, e);
        n *= power;
        radicand *= power;
    }
    // The number is an integer, so the conversion to a rational has denominator 1 and needs no
    // reduction.
    const Surd s = simplify_sqrt(mpq_class(n));
    EXPECT_EQ(s.coefficient, mpq_class(root));
    EXPECT_EQ(s.radicand, radicand);
    EXPECT_EQ(s.state, row.state);
    // The same through the equation x² − n = 0: √D = 2·root·√radicand.
    const ExactRoots r = exact_roots(1, 0, mpq_class(-n));
    // Here D = 0² − 4·1·(−n) = 4n, so the power of 2 rises by two and only the coefficient
    // doubles; the radicand must be the same as before.
    EXPECT_EQ(r.sqrt_discr.coefficient, mpq_class(2 * root));
    EXPECT_EQ(r.sqrt_discr.radicand, radicand);
}

// The expected state follows from the size of what is left. A rest without a prime factor below
// 10⁶ and smaller than 10¹⁸ has at most two prime factors, so if it is no perfect square it is
// square-free: 1000003 · 1000033, about 10¹², qualifies. Three such primes multiply to more than
// 10¹⁸, where p²·q is possible too, so that row expects no_small_square although its three primes
// differ. 4294967291² is larger still, but a perfect square leaves nothing under the root except
// the 3 from 3⁵.
INSTANTIATE_TEST_SUITE_P(
    Radicands, ExactRootsFactors,
    testing::Values(
        // ∏ pᵢ^(66−i) over the first 65 primes: 3,656 digits, 65 distinct exponents.
        FactorRow{"sixty_five_distinct_exponents", descending_powers(65, 2), Radicand::square_free},
        FactorRow{"sixty_five_distinct_exponents_on_odd_primes", descending_powers(65, 3),
                  Radicand::square_free},
        FactorRow{"two_hundred_distinct_exponents", descending_powers(200, 2),
                  Radicand::square_free},
        FactorRow{"sixty_five_distinct_exponents_and_a_prime_above_the_bound",
                  with(descending_powers(65, 2), {{1000003, 1}}), Radicand::square_free},
        // What is left after the search is the square of 1000003 · 1000033.
        FactorRow{"sixty_five_distinct_exponents_and_two_primes_above_the_bound_squared",
                  with(descending_powers(65, 2), {{1000003, 2}, {1000033, 2}}),
                  Radicand::square_free},
        FactorRow{"distinct_exponents_in_every_segment", spread_powers(), Radicand::square_free},
        // 608,000 bits, searched down the tree of the primes' products rather than across it.
        FactorRow{"distinct_exponents_in_every_segment_in_a_long_number",
                  spread_powers(),
                  Radicand::no_small_square,
                  {{1000003, 30001}}},
        // Short numbers, searched segment by segment in one, two and four limbs.
        FactorRow{
            "one_limb_square_in_the_last_segment", {{999983, 2}, {5, 1}}, Radicand::square_free},
        FactorRow{"two_limbs_squares_in_two_segments",
                  {{524309, 2}, {999979, 2}, {3, 1}},
                  Radicand::square_free},
        FactorRow{"four_limbs_squares_in_three_segments",
                  {{4099, 3}, {65537, 2}, {999983, 2}, {1000003, 1}, {1000033, 1}},
                  Radicand::square_free},
        FactorRow{"four_limbs_left_with_three_primes_above_the_bound",
                  {{4099, 3}, {65537, 2}, {1000003, 1}, {1000033, 1}, {1000037, 1}},
                  Radicand::no_small_square},
        FactorRow{"two_limbs_left_with_a_prime_above_the_bound_squared",
                  {{3, 5}, {4294967291, 2}},
                  Radicand::square_free}),
    [](const testing::TestParamInfo<FactorRow>& info) { return info.param.name; });

// Giving up on the simplification must not cost correctness: the surd stays a true statement about
// n, and decimals can still be taken from it.
TEST(ExactRootsSqrt, TooLargeToSimplifyIsLeftWholeAndStillExact) {
    // 2·10^1300000 has more than four million bits.
    mpz_class n;
    mpz_ui_pow_ui(n.get_mpz_t(), 10, 1300000);
    n *= 2;
    const Surd s = simplify_sqrt(mpq_class(n));
    EXPECT_EQ(s.state, Radicand::unsimplified);
    // A coefficient of 1 with n untouched, although 10^1300000 is plainly the square of 10^650000.
    EXPECT_EQ(s.coefficient, 1);
    EXPECT_EQ(s.radicand, n);
    // The value is √(2·10^1300000) = √2 · 10^650000, so the digits are those of √2 and the
    // exponent is half of 1300000.
    const DecimalText d = surd_decimal(0, s.coefficient, s.radicand, 28);
    EXPECT_EQ(d.text, "1.414213562373095048801688724E+650000");
    EXPECT_FALSE(d.exact);
}

TEST(ExactRootsSqrt, HugeSquareIsFoundWhole) {
    mpz_class n;
    mpz_ui_pow_ui(n.get_mpz_t(), 7, 400000);
    // This constructor does not reduce the fraction. None is needed, as a power of 7 and 9 have no
    // common factor; the same goes for the root over 3 below.
    const Surd s = simplify_sqrt(mpq_class(n, 9));
    mpz_class root;
    mpz_ui_pow_ui(root.get_mpz_t(), 7, 200000);
    // √(7^400000 / 9) = 7^200000 / 3, so numerator and denominator both leave the root and the
    // radicand is 1.
    EXPECT_EQ(s.coefficient, mpq_class(root, 3));
    EXPECT_EQ(s.radicand, 1);
}

// A row stands for the value p + q·√m and its expected rounding. With q = 0 it is a plain rational
// and m has no effect, which is how ties and values close to a power of ten are set up exactly.
struct DecimalRow {
    std::string name;
    std::string p, q, m;
    // Significant digits, not decimal places: 76/7757 at two digits is "0.0098", and √9999 at
    // three is "100".
    long digits;
    std::string text;
    // True when the text equals the value, which depends on the digits asked: 1/8 is inexact as
    // "0.12" at two digits and exact as "0.125" at three.
    bool exact;
};

void PrintTo(const DecimalRow& row, std::ostream* os) {
    *os << row.name;
}

class ExactRootsDecimal : public testing::TestWithParam<DecimalRow> {};

// Calls the rounding directly, without an equation, so that a failure here points at the decimals
// and not at the solver.
TEST_P(ExactRootsDecimal, RoundedHalfEvenFromTheExactValue) {
    const DecimalRow& row = GetParam();
    const DecimalText got = surd_decimal(q(row.p), q(row.q), mpz_class(row.m), row.digits);
    EXPECT_EQ(got.text, row.text);
    EXPECT_EQ(got.exact, row.exact);
}

// Ties go to the even digit: 0.125 gives 0.12 and 0.375 gives 0.38. In 1999999/2 = 999999.5 the
// last kept digit is an odd 9, so the tie goes up and carries through to 1.00000E+6. Zeros after
// the point show the precision of a rounded value, as in "0.10" for 249/2500 = 0.0996, while 1/100
// is exact and stays "0.01". A whole number with more digits than asked takes an exponent: 1000 at
// one digit is "1E+3", but 10²⁰ at 28 digits is written out.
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

// Goes through an equation instead of a bare value, with a digit count of its own. Only the first
// root is described; its two parts have separate expectations.
struct RootDecimalRow {
    std::string name;
    std::string a, b, c;
    long digits;
    Part2 x1_re, x1_im;
};

void PrintTo(const RootDecimalRow& row, std::ostream* os) {
    *os << row.name;
}

class ExactRootsRootDecimal : public testing::TestWithParam<RootDecimalRow> {};

// The same digit count applies to each part by itself, so the parts of a complex root are rounded
// independently and not to a common last place.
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

// In the complex row −b/(2a) = −(90/91)/(71/6) = −540/6461, about −0.0836, which is −0.08 at one
// digit. The imaginary part is about 0.398 and rounds to 0.4 at the same setting.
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

// The value 1 + 1·√2 is an ordinary one, so the digit count is the only thing that can be refused.
// Zero digits and two million are both expected to throw before a text is returned.
TEST(ExactRootsDecimal, DigitsOutOfRangeFail) {
    EXPECT_THROW(surd_decimal(1, 1, 2, 0), std::out_of_range);
    EXPECT_THROW(surd_decimal(1, 1, 2, 2'000'000), std::out_of_range);
}

// A whole number is written without a denominator. In LaTeX the sign stands before the fraction,
// not in its numerator.
TEST(ExactRootsText, Rationals) {
    EXPECT_EQ(rational_text(q("-3/4")), "−3/4");
    EXPECT_EQ(rational_text(q("5")), "5");
    EXPECT_EQ(rational_latex(q("-3/4")), "-\\frac{3}{4}");
    EXPECT_EQ(rational_latex(q("-5")), "-5");
}

// The variable name belongs to the row because it changes the LaTeX: a single letter stands bare,
// a longer name is wrapped in \text with its underscore escaped.
struct EquationRow {
    std::string name;
    std::string a, b, c, var;
    std::string text, latex;
};

void PrintTo(const EquationRow& row, std::ostream* os) {
    *os << row.name;
}

class ExactRootsEquation : public testing::TestWithParam<EquationRow> {};

// Text and LaTeX are built from the same coefficients, so a rule such as leaving out a zero term
// has to hold in both.
TEST_P(ExactRootsEquation, AsAPersonWritesIt) {
    const EquationRow& row = GetParam();
    EXPECT_EQ(equation_text(q(row.a), q(row.b), q(row.c), row.var), row.text);
    EXPECT_EQ(equation_latex(q(row.a), q(row.b), q(row.c), row.var), row.latex);
}

// Terms with a zero coefficient disappear, and a coefficient of 1 or −1 shows only its sign. In
// the text a fraction before the variable needs brackets, since 1/3x could be read as 1/(3x); a
// constant fraction has no such doubt and stays "2/5". In LaTeX the bar of the fraction settles
// it, so no brackets are expected there.
INSTANTIATE_TEST_SUITE_P(
    Equations, ExactRootsEquation,
    testing::Values(
        EquationRow{"golden", "1", "-3", "1", "x", "x² − 3x + 1 = 0", "x^{2} - 3x + 1 = 0"},
        EquationRow{"leading_minus_one", "-1", "1", "0", "y", "−y² + y = 0", "-y^{2} + y = 0"},
        EquationRow{"minus_one_before_the_variable", "2", "-1", "-5", "t", "2t² − t − 5 = 0",
                    "2t^{2} - t - 5 = 0"},
        EquationRow{"square_alone", "1", "0", "0", "x", "x² = 0", "x^{2} = 0"},
        EquationRow{"fractions", "3", "1/3", "-2/5", "x", "3x² + (1/3)x − 2/5 = 0",
                    "3x^{2} + \\frac{1}{3}x - \\frac{2}{5} = 0"},
        EquationRow{"fraction_first", "-1/2", "0", "-1", "y", "−(1/2)y² − 1 = 0",
                    "-\\frac{1}{2}y^{2} - 1 = 0"},
        EquationRow{"long_variable", "1", "2", "3", "a_1", "a_1² + 2a_1 + 3 = 0",
                    "\\text{a\\_1}^{2} + 2\\text{a\\_1} + 3 = 0"}),
    [](const testing::TestParamInfo<EquationRow>& info) { return info.param.name; });

// The steps of a working, each as text and as LaTeX.
struct StepsRow {
    std::string name;
    std::string a, b, c, var;
    // Three stages joined by equals signs: the numbers put in, the two terms worked out, the
    // result. For 2, −1, 0 the second term is zero and is still written: "1 + 0 = 1".
    std::string discriminant, discriminant_latex;
    // The formula before any reduction: golden gives (3 ± √5)/2, and −2, 4, 6 gives (−4 ± 8)/(−4)
    // with the negative denominator kept in brackets.
    std::string formula, formula_latex;
    std::string vertex_form, vertex_form_latex;
    // The vertex is checked as text only; it has no LaTeX field.
    std::string vertex;
    std::string factored, factored_latex;
    // Read as rationals, so a row gives the values of the sum and the product, not their printed
    // form.
    std::string sum, product;
};

void PrintTo(const StepsRow& row, std::ostream* os) {
    *os << row.name;
}

class ExactRootsSteps : public testing::TestWithParam<StepsRow> {};

// The functions get the record and at most a variable name, so the record has to carry the
// coefficients along with the roots.
TEST_P(ExactRootsSteps, TextAndLatex) {
    const StepsRow& row = GetParam();
    const ExactRoots r = exact_roots(q(row.a), q(row.b), q(row.c));
    // Negative numbers and fractions are bracketed in the products, positive whole numbers are
    // not. The sign between the worked terms is that of the second term: 4·1·(−1) subtracted
    // becomes "+ 4".
    EXPECT_EQ(discriminant_text(r), row.discriminant);
    EXPECT_EQ(discriminant_latex(r), row.discriminant_latex);
    EXPECT_EQ(formula_text(r), row.formula);
    EXPECT_EQ(formula_latex(r), row.formula_latex);
    // For −2, 4, 6 the vertex is at x = 1, where the value is −2 + 4 + 6 = 8, hence −2(x − 1)² +
    // 8. With b = 0 the square needs no bracket and the form is the polynomial itself, as in "−5x²
    // + 3".
    EXPECT_EQ(vertex_form_text(r, row.var), row.vertex_form);
    EXPECT_EQ(vertex_form_latex(r, row.var), row.vertex_form_latex);
    EXPECT_EQ(vertex_text(r), row.vertex);
    // The factors follow the order of the roots. For −1, 0, −4 the first root is 4i/(−2) = −2i, so
    // (x + 2i) comes first.
    EXPECT_EQ(factored_text(r, row.var), row.factored);
    EXPECT_EQ(factored_latex(r, row.var), row.factored_latex);
    // Vieta's sum and product, worked out from p, q and m, are −b/a and c/a.
    EXPECT_EQ(roots_sum(r), q(row.sum));
    EXPECT_EQ(roots_product(r), q(row.product));
    // The sum and product are held against the row and against the coefficients, so a wrong
    // literal and a wrong function can be told apart by which assertion fails.
    EXPECT_EQ(roots_sum(r), -q(row.b) / q(row.a));
    EXPECT_EQ(roots_product(r), q(row.c) / q(row.a));
}

// Two rows show forms that collapse. For 9, 6, 1 the discriminant is 0, so the vertex form has no
// constant and equals the factored form 9(x + 1/3)². For 2, −1, 0 the roots are (1 + 1)/4 = 1/2
// and 0, and the factor of the zero root is a bare x, never "(x − 0)".
INSTANTIATE_TEST_SUITE_P(
    Equations, ExactRootsSteps,
    testing::Values(
        StepsRow{"golden", "1", "-3", "1", "x", "(−3)² − 4·1·1 = 9 − 4 = 5",
                 "\\left(-3\\right)^{2} - 4 \\cdot 1 \\cdot 1 = 9 - 4 = 5", "(3 ± √5)/2",
                 "\\frac{3 \\pm \\sqrt{5}}{2}", "(x − 3/2)² − 5/4",
                 "\\left(x - \\frac{3}{2}\\right)^{2} - \\frac{5}{4}", "(3/2, −5/4)",
                 "(x − (3 + √5)/2)(x − (3 − √5)/2)",
                 "\\left(x - \\frac{3 + \\sqrt{5}}{2}\\right)\\left(x - \\frac{3 - "
                 "\\sqrt{5}}{2}\\right)",
                 "3", "1"},
        // Over a denominator of 1 the factor's bracket is opened.
        StepsRow{"opened_factors", "1", "2", "-1", "x", "2² − 4·1·(−1) = 4 + 4 = 8",
                 "2^{2} - 4 \\cdot 1 \\cdot \\left(-1\\right) = 4 + 4 = 8", "(−2 ± 2√2)/2",
                 "\\frac{-2 \\pm 2\\sqrt{2}}{2}", "(x + 1)² − 2", "\\left(x + 1\\right)^{2} - 2",
                 "(−1, −2)", "(x + 1 − √2)(x + 1 + √2)",
                 "\\left(x + 1 - \\sqrt{2}\\right)\\left(x + 1 + \\sqrt{2}\\right)", "-2", "-1"},
        // A root without a rational part takes its sign into the factor: no "x − −√15/5".
        StepsRow{
            "no_rational_part", "-5", "0", "3", "x", "0² − 4·(−5)·3 = 0 + 60 = 60",
            "0^{2} - 4 \\cdot \\left(-5\\right) \\cdot 3 = 0 + 60 = 60", "(0 ± 2√15)/(−10)",
            "\\frac{0 \\pm 2\\sqrt{15}}{-10}", "−5x² + 3", "-5x^{2} + 3", "(0, 3)",
            "−5(x + √15/5)(x − √15/5)",
            "-5\\left(x + \\frac{\\sqrt{15}}{5}\\right)\\left(x - \\frac{\\sqrt{15}}{5}\\right)",
            "0", "-3/5"},
        // x₁ is (−b + √D)/(2a): the smaller root when a < 0.
        StepsRow{"negative_a", "-2", "4", "6", "x", "4² − 4·(−2)·6 = 16 + 48 = 64",
                 "4^{2} - 4 \\cdot \\left(-2\\right) \\cdot 6 = 16 + 48 = 64", "(−4 ± 8)/(−4)",
                 "\\frac{-4 \\pm 8}{-4}", "−2(x − 1)² + 8", "-2\\left(x - 1\\right)^{2} + 8",
                 "(1, 8)", "−2(x + 1)(x − 3)", "-2\\left(x + 1\\right)\\left(x - 3\\right)", "2",
                 "-3"},
        StepsRow{"double_root", "9", "6", "1", "x", "6² − 4·9·1 = 36 − 36 = 0",
                 "6^{2} - 4 \\cdot 9 \\cdot 1 = 36 - 36 = 0", "(−6 ± 0)/18",
                 "\\frac{-6 \\pm 0}{18}", "9(x + 1/3)²", "9\\left(x + \\frac{1}{3}\\right)^{2}",
                 "(−1/3, 0)", "9(x + 1/3)²", "9\\left(x + \\frac{1}{3}\\right)^{2}", "-2/3", "1/9"},
        StepsRow{"root_at_zero", "2", "-1", "0", "x", "(−1)² − 4·2·0 = 1 + 0 = 1",
                 "\\left(-1\\right)^{2} - 4 \\cdot 2 \\cdot 0 = 1 + 0 = 1", "(1 ± 1)/4",
                 "\\frac{1 \\pm 1}{4}", "2(x − 1/4)² − 1/8",
                 "2\\left(x - \\frac{1}{4}\\right)^{2} - \\frac{1}{8}", "(1/4, −1/8)",
                 "2(x − 1/2)x", "2\\left(x - \\frac{1}{2}\\right)x", "1/2", "0"},
        StepsRow{"complex_surd", "1", "1", "1", "x", "1² − 4·1·1 = 1 − 4 = −3",
                 "1^{2} - 4 \\cdot 1 \\cdot 1 = 1 - 4 = -3", "(−1 ± i√3)/2",
                 "\\frac{-1 \\pm i\\sqrt{3}}{2}", "(x + 1/2)² + 3/4",
                 "\\left(x + \\frac{1}{2}\\right)^{2} + \\frac{3}{4}", "(−1/2, 3/4)",
                 "(x − (−1 + i√3)/2)(x − (−1 − i√3)/2)",
                 "\\left(x - \\frac{-1 + i\\sqrt{3}}{2}\\right)\\left(x - \\frac{-1 - "
                 "i\\sqrt{3}}{2}\\right)",
                 "-1", "1"},
        StepsRow{"complex_negative_a", "-1", "0", "-4", "x", "0² − 4·(−1)·(−4) = 0 − 16 = −16",
                 "0^{2} - 4 \\cdot \\left(-1\\right) \\cdot \\left(-4\\right) = 0 - 16 = -16",
                 "(0 ± 4i)/(−2)", "\\frac{0 \\pm 4i}{-2}", "−x² − 4", "-x^{2} - 4", "(0, −4)",
                 "−(x + 2i)(x − 2i)", "-\\left(x + 2i\\right)\\left(x - 2i\\right)", "0", "4"},
        // With 2a = 1 the formula is its top alone.
        StepsRow{"fractions", "1/2", "1/3", "-1/5", "y",
                 "(1/3)² − 4·(1/2)·(−1/5) = 1/9 + 2/5 = 23/45",
                 "\\left(\\frac{1}{3}\\right)^{2} - 4 \\cdot \\left(\\frac{1}{2}\\right) \\cdot "
                 "\\left(-\\frac{1}{5}\\right) = \\frac{1}{9} + \\frac{2}{5} = \\frac{23}{45}",
                 "−1/3 ± √115/15", "-\\frac{1}{3} \\pm \\frac{\\sqrt{115}}{15}",
                 "(1/2)(y + 1/3)² − 23/90",
                 "\\frac{1}{2}\\left(y + \\frac{1}{3}\\right)^{2} - \\frac{23}{90}",
                 "(−1/3, −23/90)", "(1/2)(y − (−5 + √115)/15)(y − (−5 − √115)/15)",
                 "\\frac{1}{2}\\left(y - \\frac{-5 + \\sqrt{115}}{15}\\right)\\left(y - "
                 "\\frac{-5 - \\sqrt{115}}{15}\\right)",
                 "-2/3", "-2/5"},
        StepsRow{"long_variable", "1", "0", "2", "a_1", "0² − 4·1·2 = 0 − 8 = −8",
                 "0^{2} - 4 \\cdot 1 \\cdot 2 = 0 - 8 = -8", "(0 ± 2i√2)/2",
                 "\\frac{0 \\pm 2i\\sqrt{2}}{2}", "a_1² + 2", "\\text{a\\_1}^{2} + 2", "(0, 2)",
                 "(a_1 − i√2)(a_1 + i√2)",
                 "\\left(\\text{a\\_1} - i\\sqrt{2}\\right)\\left(\\text{a\\_1} + "
                 "i\\sqrt{2}\\right)",
                 "0", "2"}),
    [](const testing::TestParamInfo<StepsRow>& info) { return info.param.name; });

// The root is shown as it is met, before simplification: 8 stays "√8" and not "2√2", and −16 stays
// under the root without an i. Text needs brackets around a sign or a fraction to show how far the
// root reaches; in LaTeX the braces do that.
TEST(ExactRootsText, Radicals) {
    EXPECT_EQ(radical_text(q("8")), "√8");
    EXPECT_EQ(radical_text(q("-16")), "√(−16)");
    EXPECT_EQ(radical_text(q("5/4")), "√(5/4)");
    EXPECT_EQ(radical_latex(q("-16")), "\\sqrt{-16}");
    EXPECT_EQ(radical_latex(q("5/4")), "\\sqrt{\\frac{5}{4}}");
}

// The polynomial alone, without "= 0". Unlike the solver it accepts a leading zero, and when all
// three terms vanish it must still write something, so the result is "0".
TEST(ExactRootsText, Polynomials) {
    EXPECT_EQ(polynomial_text(1, -3, 1, "x"), "x² − 3x + 1");
    EXPECT_EQ(polynomial_latex(q("-1/2"), 0, 0, "t"), "-\\frac{1}{2}t^{2}");
    EXPECT_EQ(polynomial_text(0, 0, 0, "x"), "0");
}

// A complex root's decimal joins its two parts; exact only when both are.
TEST(ExactRootsText, RootDecimals) {
    const ExactRoots golden = exact_roots(1, -3, 1);
    // Five digits of 0.3819660… round to 0.38197, so the digit count reaches the text of a real
    // root too.
    const DecimalText x2 = root_decimal_text(golden, Root::second, 5);
    EXPECT_EQ(x2.text, "0.38197");
    EXPECT_FALSE(x2.exact);
    // The first root is (−10³⁰ + √(10⁶⁰ − 4))/2, about −10⁻³⁰: two numbers that agree in some
    // sixty digits are subtracted, and the 28 digits asked must still be right. The coefficient is
    // given as a string because it is too large for a built-in integer.
    const ExactRoots tiny = exact_roots(1, mpz_class("1000000000000000000000000000000"), 1);
    EXPECT_EQ(root_decimal_text(tiny, Root::first).text, "−1.000000000000000000000000000E−30");
    const ExactRoots complex = exact_roots(1, 1, 1);
    EXPECT_EQ(root_decimal_text(complex, Root::second).text,
              "−0.5 − 0.8660254037844386467637231708i");
    EXPECT_EQ(root_decimal_latex(complex, Root::first).text,
              "-0.5 + 0.8660254037844386467637231708i");
    // D = 16 − 80 = −64, so the roots are (4 ± 8i)/8. The decimal form writes the unit factor as
    // "1i", where a surd would show only "i".
    const DecimalText whole = root_decimal_text(exact_roots(4, -4, 5), Root::first);
    EXPECT_EQ(whole.text, "0.5 + 1i");
    EXPECT_TRUE(whole.exact);
}

// A rational and its expected form as a number times a power of ten. The digit count is an upper
// limit, as trailing zeros are dropped.
struct ScientificRow {
    std::string name, v;
    long digits;
    std::string text, latex;
};

void PrintTo(const ScientificRow& row, std::ostream* os) {
    *os << row.name;
}

class ExactRootsScientific : public testing::TestWithParam<ScientificRow> {};

// Only rationals come in here, so a tie can be exact and has to follow the same half-to-even rule
// as the decimals.
TEST_P(ExactRootsScientific, RoundedAndWrittenWithAPowerOfTen) {
    const ScientificRow& row = GetParam();
    EXPECT_EQ(scientific_text(q(row.v), row.digits), row.text);
    EXPECT_EQ(scientific_latex(q(row.v), row.digits), row.latex);
}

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

// An equation, a value claimed to be one of its roots, and the number of its significant digits
// that are right. The count never exceeds most, which is also the expected result for an exact
// match.
struct DigitsRow {
    std::string name;
    std::string a, b, c, value;
    long most, right;
};

void PrintTo(const DigitsRow& row, std::ostream* os) {
    *os << row.name;
}

class ExactRootsDigitsRight : public testing::TestWithParam<DigitsRow> {};

// A digit counts as right while the error is at most half a unit of its place. The row does not
// say which root is meant: approximations of either root of the same equation are accepted.
TEST_P(ExactRootsDigitsRight, WithinHalfAUnitOfTheLastDigit) {
    const DigitsRow& row = GetParam();
    EXPECT_EQ(digits_right(exact_roots(q(row.a), q(row.b), q(row.c)), q(row.value), row.most),
              row.right);
}

// golden_truncated is off by about 8.5·10⁻¹⁶, more than the 5·10⁻¹⁶ allowed at 16 digits but
// within the 5·10⁻¹⁵ allowed at 15. For 9.96 against 10 the error 0.04 is within 0.05, half a unit
// of the third digit of 10.0. The count can exceed the digits written: small_root gives 20 digits,
// the next digit of the root is 0, and so 21 are right. A zero root has no leading digit to count
// from, so only an exact 0 matches it, and a complex pair gives 0.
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

TEST(ExactRootsText, LatexVariablesAndExponents) {
    // A long name is set in pieces TeX may break between, after separators where it can.
    EXPECT_EQ(latex_variable("height_of_the_ball"),
              "\\text{height\\_}\\allowbreak\\text{of\\_}\\allowbreak\\text{the\\_}"
              "\\allowbreak\\text{ball}");
    // There is no separator to break after, so the 26 letters are cut into pieces of 12, 12 and 2.
    EXPECT_EQ(latex_variable("abcdefghijklmnopqrstuvwxyz"),
              "\\text{abcdefghijkl}\\allowbreak\\text{mnopqrstuvwx}\\allowbreak\\text{yz}");
    // Pieces end at whole characters: twelve Cyrillic letters of two bytes each.
    EXPECT_EQ(latex_variable("швидкістьтілавмомент"),
              "\\text{швидкістьтіл}\\allowbreak\\text{авмомент}");
    // A tab comes out as an ordinary space.
    EXPECT_EQ(latex_escaped("a\tb"), "a b");
    // An exponent's sign is the number's, not a binary minus.
    const ExactRoots tiny = exact_roots(1, mpz_class("1000000000000000000000000000000"), 1);
    EXPECT_EQ(root_decimal_latex(tiny, Root::first).text,
              "-1.000000000000000000000000000\\mathrm{E}{-30}");
}

// Characters with a meaning in TeX are replaced by something that prints them; letters outside
// ASCII pass through unchanged. The empty braces after a command such as \textless end its name,
// as TeX would otherwise swallow a space that follows it.
TEST(ExactRootsText, LatexEscapes) {
    EXPECT_EQ(latex_escaped("a_b%&#$ {x} ~^\\ <|>"),
              "a\\_b\\%\\&\\#\\$ \\{x\\} \\~{}\\^{}\\textbackslash{} "
              "\\textless{}\\textbar{}\\textgreater{}");
    EXPECT_EQ(latex_escaped("Рівняння"), "Рівняння");
    // One letter stays bare and is set as a mathematical variable. Two letters bare would be read
    // as the product of x and y, so a longer name goes into \text.
    EXPECT_EQ(latex_variable("x"), "x");
    EXPECT_EQ(latex_variable("xy"), "\\text{xy}");
    EXPECT_EQ(latex_variable("t_1"), "\\text{t\\_1}");
}

} // namespace
