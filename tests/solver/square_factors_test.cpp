// SPDX-License-Identifier: GPL-3.0-or-later
// √r simplified: square factors on either side of the search's bound, of every exponent, in short
// and long radicands, and radicands too long to search.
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

TEST_P(ExactRootsSqrt, Simplified) {
    const SqrtRow& row = GetParam();
    const Surd s = simplify_sqrt(q(row.r));
    EXPECT_EQ(surd_text(s), row.text);
    EXPECT_EQ(surd_latex(s), row.latex);
    EXPECT_EQ(s.radicand, mpz_class(row.radicand));
    EXPECT_EQ(s.state, Radicand::square_free);
    EXPECT_EQ(s.coefficient * s.coefficient * s.radicand, abs(q(row.r)));
}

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

TEST(ExactRootsSqrt, HighPowersOfSmallPrimes) {
    // 2¹⁰⁰¹·3⁵⁰¹·5: exponents far beyond one division per prime.
    mpz_class two, three;
    mpz_ui_pow_ui(two.get_mpz_t(), 2, 1001);
    mpz_ui_pow_ui(three.get_mpz_t(), 3, 501);
    const Surd s = simplify_sqrt(mpq_class(two * three * 5));
    mpz_class root_two, root_three;
    mpz_ui_pow_ui(root_two.get_mpz_t(), 2, 500);
    mpz_ui_pow_ui(root_three.get_mpz_t(), 3, 250);
    EXPECT_EQ(s.coefficient, mpq_class(root_two * root_three));
    EXPECT_EQ(s.radicand, 30);
    EXPECT_EQ(s.state, Radicand::square_free);
}

TEST(ExactRootsSqrt, SquaresOfManyPrimesAcrossTheTable) {
    // Every prime below 20,000 squared, times 999983 and 1000003 once each: factors spread
    // over many leaves of the search, and a radicand left with two primes around the bound.
    mpz_class product = 1;
    for (unsigned long p = 2; p < 20000; ++p)
        if (mpz_probab_prime_p(mpz_class(p).get_mpz_t(), 25))
            product *= p;
    const Surd s = simplify_sqrt(mpq_class(product * product * 999983 * 1000003));
    EXPECT_EQ(s.coefficient, mpq_class(product));
    EXPECT_EQ(s.radicand, mpz_class(999983) * 1000003);
    EXPECT_EQ(s.state, Radicand::square_free);
}

// A radicand given by its factorisation: its root and radicand follow from the exponents.
using Factors = std::vector<std::pair<unsigned long, unsigned long>>; // prime, exponent

struct FactorRow {
    std::string name;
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
    Factors f;
    mpz_class p = first;
    for (unsigned long e = n; e >= 1; --e) {
        f.emplace_back(p.get_ui(), e);
        mpz_nextprime(p.get_mpz_t(), p.get_mpz_t());
    }
    return f;
}

// Every 997th prime below the bound (from 3, the last of them 999727) to the powers 1, 2, 3, …
// in turn: distinct exponents on primes from every segment of the search.
// The primes come from a plain sieve, made once: every test process lists every row, and
// stepping with mpz_nextprime cost each of them a quarter of a second.
Factors spread_powers() {
    static const Factors made = [] {
        std::vector<bool> composite(1000000);
        Factors f;
        unsigned long i = 0;
        for (unsigned long p = 3; p < composite.size(); p += 2) {
            if (composite[p])
                continue;
            for (unsigned long m = p * p; m < composite.size(); m += 2 * p)
                composite[m] = true;
            if (i++ % 997 == 0)
                f.emplace_back(p, f.size() + 1);
        }
        return f;
    }();
    return made;
}

Factors with(Factors f, const Factors& more) {
    f.insert(f.end(), more.begin(), more.end());
    return f;
}

class ExactRootsFactors : public testing::TestWithParam<FactorRow> {};

TEST_P(ExactRootsFactors, EveryExponentFound) {
    const FactorRow& row = GetParam();
    mpz_class n = 1, root = 1, radicand = 1;
    for (const auto& [p, e] : row.factors) {
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), p, e);
        n *= power;
        mpz_ui_pow_ui(power.get_mpz_t(), p, e / 2);
        root *= power;
        if (e % 2 == 1)
            radicand *= p;
    }
    for (const auto& [p, e] : row.left_whole) {
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), p, e);
        n *= power;
        radicand *= power;
    }
    const Surd s = simplify_sqrt(mpq_class(n));
    EXPECT_EQ(s.coefficient, mpq_class(root));
    EXPECT_EQ(s.radicand, radicand);
    EXPECT_EQ(s.state, row.state);
    // The same through the equation x² − n = 0: √D = 2·root·√radicand.
    const ExactRoots r = exact_roots(1, 0, mpq_class(-n));
    EXPECT_EQ(r.sqrt_discr.coefficient, mpq_class(2 * root));
    EXPECT_EQ(r.sqrt_discr.radicand, radicand);
}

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

TEST(ExactRootsSqrt, TooLargeToSimplifyIsLeftWholeAndStillExact) {
    // 2·10^1300000 has more than four million bits.
    mpz_class n;
    mpz_ui_pow_ui(n.get_mpz_t(), 10, 1300000);
    n *= 2;
    const Surd s = simplify_sqrt(mpq_class(n));
    EXPECT_EQ(s.state, Radicand::unsimplified);
    EXPECT_EQ(s.coefficient, 1);
    EXPECT_EQ(s.radicand, n);
    const DecimalText d = surd_decimal(0, s.coefficient, s.radicand, 28);
    EXPECT_EQ(d.text, "1.414213562373095048801688724E+650000");
    EXPECT_FALSE(d.exact);
}

TEST(ExactRootsSqrt, HugeSquareIsFoundWhole) {
    mpz_class n;
    mpz_ui_pow_ui(n.get_mpz_t(), 7, 400000);
    const Surd s = simplify_sqrt(mpq_class(n, 9));
    mpz_class root;
    mpz_ui_pow_ui(root.get_mpz_t(), 7, 200000);
    EXPECT_EQ(s.coefficient, mpq_class(root, 3));
    EXPECT_EQ(s.radicand, 1);
}

} // namespace
