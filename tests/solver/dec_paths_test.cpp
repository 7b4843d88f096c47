// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal kind's two paths hold each other: every operation on two-limb operands, run through
// the fast path and through the general one, gives the same text and the same conditions. A
// table pins the values near the fast path's limits; random operands built near those limits
// compare the paths in bulk (DEC_PATHS_OPERATIONS and DEC_PATHS_SEED set the run by hand).
#include "dec_paths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <random>
#include <sstream>
#include <string>

namespace nelmora::testing {

void PrintTo(const PathResult& r, std::ostream* os) {
    *os << r.text << " with conditions 0x" << std::hex << static_cast<unsigned>(r.conditions)
        << std::dec;
}

namespace {

using enum DecCondition;

const std::string two_128_minus_1 = "340282366920938463463374607431768211455";

struct PathCase {
    const char* name;
    DecOp op;
    std::string a, b;
    std::int64_t precision;
    Rounding rounding;
    std::string text;
    DecCondition conditions;
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr DecCondition inexact_rounded = inexact | rounded;

std::vector<PathCase> path_cases() {
    using enum DecOp;
    using R = Rounding;
    return {
        {"carry_past_two_limbs", add, "1", two_128_minus_1, 28, R::half_even,
         "3.402823669209384634633746074E+38", inexact_rounded},
        {"carry_past_two_limbs_larger_first", add, two_128_minus_1, "1", 38, R::half_even,
         "3.4028236692093846346337460743176821146E+38", inexact_rounded},
        {"carry_past_two_limbs_by_subtraction", subtract, "1", "-" + two_128_minus_1, 28,
         R::half_even, "3.402823669209384634633746074E+38", inexact_rounded},
        {"carry_past_two_limbs_negative_down", add, "-1", "-" + two_128_minus_1, 38, R::down,
         "-3.4028236692093846346337460743176821145E+38", inexact_rounded},
        {"carry_into_a_twentieth_digit",
         add,
         "9999999999999999999",
         "1",
         28,
         R::half_even,
         "10000000000000000000",
         {}},
        {"carry_to_29_digits_drops_a_zero", add, "9999999999999999999999999999", "1", 28,
         R::half_even, "1.000000000000000000000000000E+28", rounded},
        {"carry_to_39_digits_drops_a_zero", add, "99999999999999999999999999999999999999", "1", 38,
         R::half_even, "1.0000000000000000000000000000000000000E+38", rounded},
        {"cancellation_to_one",
         subtract,
         "12345678901234567890123456789",
         "12345678901234567890123456788",
         28,
         R::half_even,
         "1",
         {}},
        {"gap_of_38_places", add, "1E+38", "1", 38, R::half_even,
         "1.0000000000000000000000000000000000000E+38", inexact_rounded},
        {"gap_at_the_limit", add, "1E+100", "1", 28, R::ceiling,
         "1.000000000000000000000000001E+100", inexact_rounded},
        {"tie_to_even_stays", round, "12345678901234567890123456785", "", 28, R::half_even,
         "1.234567890123456789012345678E+28", inexact_rounded},
        {"tie_to_even_goes_up", round, "12345678901234567890123456775", "", 28, R::half_even,
         "1.234567890123456789012345678E+28", inexact_rounded},
        {"tie_half_down", round, "12345678901234567890123456785", "", 28, R::half_down,
         "1.234567890123456789012345678E+28", inexact_rounded},
        {"third_at_38_digits", divide, "1", "3", 38, R::half_even,
         "0.33333333333333333333333333333333333333", inexact_rounded},
        {"exact_quotient_of_38_digits",
         divide,
         "99999999999999999999999999999999999999",
         "3",
         38,
         R::half_even,
         "33333333333333333333333333333333333333",
         {}},
        {"one_digit_rounded_up", divide, "2", "3", 1, R::up, "0.7", inexact_rounded},
        {"product_of_two_full_operands", multiply, two_128_minus_1, two_128_minus_1, 38,
         R::half_even, "1.1579208923731619542357098500868790785E+77", inexact_rounded},
        {"product_across_two_limbs_floor", multiply, "18446744073709551615", "18446744073709551617",
         38, R::floor, "3.4028236692093846346337460743176821145E+38", inexact_rounded},
        {"square_of_two_to_the_64", square, "18446744073709551616", "", 38, R::half_even,
         "3.4028236692093846346337460743176821146E+38", inexact_rounded},
        {"exact_square_of_28_digits",
         square,
         "99999999999999",
         "",
         28,
         R::half_even,
         "9999999999999800000000000001",
         {}},
        {"compare_full_operands",
         compare,
         two_128_minus_1,
         "340282366920938463463374607431768211454",
         28,
         R::half_even,
         "1",
         {}},
        {"compare_across_a_gap_of_38",
         compare,
         "-1E+38",
         "-99999999999999999999999999999999999999",
         28,
         R::half_even,
         "-1",
         {}},
    };
}

class DecPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(DecPaths, BothGiveTheStandardsValue) {
    const PathCase& c = GetParam();
    DecContext ctx;
    ctx.precision = c.precision;
    ctx.rounding = c.rounding;
    const Dec a = Dec::from_text(c.a);
    const Dec b = c.b.empty() ? Dec() : Dec::from_text(c.b);
    const BothPaths both = run_both(c.op, a, b, ctx);
    const PathResult expected{c.text, c.conditions};
    ASSERT_TRUE(both.fast_answered) << "the row is meant for the fast path";
    EXPECT_EQ(both.fast, expected) << "fast path";
    EXPECT_EQ(both.general, expected) << "general path";
}

INSTANTIATE_TEST_SUITE_P(NearTheLimits, DecPaths, ::testing::ValuesIn(path_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Operands where the fast path's arithmetic turns: next to 10^19, 10^28, 10^38, 2^64 and 2^128,
// runs of nines, ties, anything up to two limbs; exponents apart by the widths the fast path
// handles in one way or another, and near the context's limits.
class NearLimits {
public:
    explicit NearLimits(std::uint64_t seed) : rng_(seed) {}

    mpz_class coefficient() {
        const mpz_class two_64 = mpz_class(1) << 64;
        const mpz_class two_128 = mpz_class(1) << 128;
        mpz_class c;
        switch (pick(9)) {
        case 0:
            c = power_of_ten(std::array{19, 28, 38}[pick(3)]) + offset();
            break;
        case 1:
            c = (pick(2) ? two_64 : two_128) + offset();
            break;
        case 2: // the other operand of a sum that crosses 2^128
            c = two_128 - 1 - random_below(two_64);
            break;
        case 3:
            c = random_below(two_64);
            break;
        case 4:
            c = power_of_ten(1 + pick(39)) - 1;
            break;
        case 5: // a tie once the precision cuts it
            c = power_of_ten(1 + pick(37)) * 5 + random_below(1000) * power_of_ten(40);
            break;
        default:
            c = random_below(power_of_ten(1 + pick(39)));
            break;
        }
        return c < 0 ? mpz_class(-c) : c;
    }

    // Two operands: the second's exponent lies a chosen gap below or above the first's.
    std::pair<Dec, Dec> operands(const DecContext& ctx) {
        std::int64_t ea = static_cast<std::int64_t>(pick(11)) - 5;
        if (pick(8) == 0)
            ea = pick(2) ? ctx.emax - static_cast<std::int64_t>(pick(45))
                         : ctx.emin - static_cast<std::int64_t>(pick(45));
        const std::int64_t gaps[] = {0, 1, 2, 19, 36, 37, 38, 39, 40, 98, 99, 100, 101, 102};
        std::int64_t gap =
            pick(3) == 0 ? gaps[pick(std::size(gaps))] : static_cast<std::int64_t>(pick(6));
        if (pick(2))
            gap = -gap;
        if (pick(5) == 0) {
            // A word-sized dividend over a small divisor, as a root's −b ± √D over 2a: with
            // only twos and fives in it the quotient is exact once the dividend moves a few
            // places (3.4 ÷ 4 = 0.85); with a three or a seven it is rounded.
            const unsigned long divisors[] = {2,    4, 5, 8,  16, 20, 25, 40, 64, 125,
                                              1024, 3, 6, 12, 14, 18, 50, 70, 96, 1000};
            const mpz_class divisor = divisors[pick(std::size(divisors))];
            return {number(random_below(power_of_ten(1 + pick(19))) + 1, ea),
                    number(divisor, ea - gap)};
        }
        if (pick(4) == 0) {
            // A dividend that is a multiple of the divisor: the quotient is exact.
            const mpz_class divisor = 1 + coefficient() % (mpz_class(1) << (1 + pick(90)));
            const mpz_class multiple =
                divisor * (1 + coefficient() % (mpz_class(1) << (1 + pick(90))));
            return {number(multiple, ea), number(divisor, ea - gap)};
        }
        return {number(coefficient(), ea), number(coefficient(), ea - gap)};
    }

    DecContext context() {
        DecContext ctx;
        ctx.precision = pick(20) == 0 ? 39 + pick(3) : 1 + pick(38);
        ctx.rounding = static_cast<Rounding>(pick(8));
        if (pick(4) == 0) {
            ctx.emax = 40 + pick(80);
            ctx.emin = -static_cast<std::int64_t>(40 + pick(80));
        }
        ctx.clamp = pick(8) == 0;
        ctx.traps = {};
        return ctx;
    }

private:
    std::size_t pick(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
    }
    mpz_class power_of_ten(int k) {
        mpz_class p;
        mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(k));
        return p;
    }
    mpz_class offset() { return static_cast<long>(pick(101)) - 50; }
    mpz_class random_below(const mpz_class& n) {
        mpz_class r = 0;
        for (int i = 0; i < 3; ++i)
            r = (r << 64) + mpz_class(std::to_string(rng_()));
        return r % n;
    }
    Dec number(const mpz_class& value, std::int64_t exponent) {
        std::ostringstream text;
        text << (pick(2) ? "-" : "") << value.get_str() << "E" << exponent;
        return Dec::from_text(text.str());
    }

    std::mt19937_64 rng_;
};

std::uint64_t setting(const char* name, std::uint64_t otherwise) {
    const char* v = std::getenv(name);
    return v ? std::strtoull(v, nullptr, 10) : otherwise;
}

// A result just below the normal range that rounding lifts to Emin was subnormal before it was
// rounded: both paths must say so, with the underflow, for quotients as for products.
TEST(DecPaths, AgreeWhereRoundingLiftsAResultIntoTheRange) {
    struct Case {
        DecOp op;
        const char* a;
        const char* b;
        std::int64_t precision;
    };
    const Case cases[] = {{DecOp::divide, "8.6E-999999", "9", 1},
                          {DecOp::divide, "1E-999999", "1.0000001", 3},
                          {DecOp::divide, "-2E-999999", "2.0000000000000000001", 19},
                          {DecOp::divide, "9.5E-999990", "1E+10", 1},
                          {DecOp::multiply, "3.2E-999999", "3E-1", 1},
                          {DecOp::multiply, "9.99E-1000000", "1.001", 2}};
    for (const Case& c : cases) {
        DecContext ctx;
        ctx.precision = c.precision;
        ctx.traps = {};
        const BothPaths both = run_both(c.op, Dec::from_text(c.a), Dec::from_text(c.b), ctx);
        const std::string what = std::string(op_name(c.op)) + "(" + c.a + ", " + c.b + ")";
        EXPECT_TRUE(both.agree()) << what << ": fast " << ::testing::PrintToString(both.fast)
                                  << ", general " << ::testing::PrintToString(both.general);
        // The case is the one meant: rounded up to Emin, subnormal before it.
        EXPECT_EQ(both.general.conditions & (subnormal | underflow), subnormal | underflow) << what;
        EXPECT_TRUE(both.general.text.ends_with("E-999999")) << what << ": " << both.general.text;
    }
}

TEST(DecPathsRandom, AgreeOnOperandsNearTheLimits) {
    const std::uint64_t operations = setting("DEC_PATHS_OPERATIONS", 70000);
    const std::uint64_t seed = setting("DEC_PATHS_SEED", 20261216);
    NearLimits gen(seed);
    std::uint64_t run = 0, compared = 0, mismatches = 0;
    while (run < operations) {
        const DecContext ctx = gen.context();
        const auto [a, b] = gen.operands(ctx);
        for (const DecOp op : all_dec_ops) {
            const BothPaths both = run_both(op, a, b, ctx);
            ++run;
            compared += both.fast_answered ? 1 : 0;
            if (both.agree())
                continue;
            if (++mismatches <= 5)
                ADD_FAILURE() << op_name(op) << "(" << a.to_string() << ", " << b.to_string()
                              << ") at precision " << ctx.precision << ", rounding "
                              << static_cast<int>(ctx.rounding) << ": fast "
                              << ::testing::PrintToString(both.fast) << ", general "
                              << ::testing::PrintToString(both.general);
        }
    }
    std::printf("seed %llu: %llu operations, %llu answered by both paths, %llu mismatches\n",
                static_cast<unsigned long long>(seed), static_cast<unsigned long long>(run),
                static_cast<unsigned long long>(compared),
                static_cast<unsigned long long>(mismatches));
    EXPECT_EQ(mismatches, 0u);
    // The operands are built for the fast path: most operations must take it.
    EXPECT_GT(compared * 2, run);
}

// The fused discriminant: coefficients near the fast path's limits, and every other time an a
// and a c whose 4ac is b² but for a unit in c's last place, so that D keeps almost nothing.
TEST(DecPathsRandom, DiscriminantAgrees) {
    const std::uint64_t operations = setting("DEC_PATHS_OPERATIONS", 70000) / 2;
    const std::uint64_t seed = setting("DEC_PATHS_SEED", 20261216);
    NearLimits gen(seed + 1);
    std::uint64_t compared = 0, mismatches = 0;
    for (std::uint64_t i = 0; i < operations; ++i) {
        const DecContext ctx = gen.context();
        auto [a, b] = gen.operands(ctx);
        Dec c = gen.operands(ctx).second;
        if (i % 2 == 0 && !b.is_zero()) {
            DecContext quiet = DecContext::system();
            quiet.traps = {}; // near the exponent's limits the quarter may overflow: no matter
            a = b;
            const Dec quarter = multiply(b, Dec::from_text("0.25"), quiet);
            if (quarter.is_finite())
                c = add(quarter, Dec::from_text("1E" + std::to_string(quarter.exponent())), quiet);
        }
        const BothPaths both = run_discriminant(a, b, c, ctx);
        compared += both.fast_answered ? 1 : 0;
        if (both.agree())
            continue;
        if (++mismatches <= 5)
            ADD_FAILURE() << "discriminant(" << a.to_string() << ", " << b.to_string() << ", "
                          << c.to_string() << ") at precision " << ctx.precision << ", rounding "
                          << static_cast<int>(ctx.rounding) << ": fast "
                          << ::testing::PrintToString(both.fast) << ", general "
                          << ::testing::PrintToString(both.general);
    }
    std::printf("seed %llu: %llu discriminants, %llu answered by both paths, %llu mismatches\n",
                static_cast<unsigned long long>(seed), static_cast<unsigned long long>(operations),
                static_cast<unsigned long long>(compared),
                static_cast<unsigned long long>(mismatches));
    EXPECT_EQ(mismatches, 0u);
    EXPECT_GT(compared * 2, operations);
}

// The nearest double: the fast path for inline coefficients against the general conversion, on
// the same operands, over every exponent the fast path takes and a little beyond.
TEST(DecPathsRandom, NearestDoubleAgrees) {
    const std::uint64_t numbers = setting("DEC_PATHS_OPERATIONS", 70000);
    NearLimits gen(setting("DEC_PATHS_SEED", 20261216) + 1);
    std::mt19937_64 rng(7);
    std::uint64_t compared = 0, mismatches = 0;
    for (std::uint64_t i = 0; i < numbers; ++i) {
        const std::int64_t exponent = static_cast<std::int64_t>(rng() % 200) - 70;
        const Dec x = gen.operands(DecContext{}).first;
        // Every other coefficient is below 2^53, as typed decimals are: the conversion takes
        // one IEEE operation with a power of ten for those near the point.
        const std::string digits = i % 2 ? std::to_string(rng() >> (11 + rng() % 53))
                                         : mpz_class(x.coefficient()).get_str();
        const Dec d = Dec::from_text((x.is_negative() ? "-" : "") + digits + "E" +
                                     std::to_string(i % 4 == 1 ? exponent % 23 : exponent));
        if (d.is_zero())
            continue;
        double fast = 0;
        if (!dec_detail::to_double_fast(d, fast))
            continue;
        ++compared;
        const double general = dec_detail::to_double_general(d);
        if (fast != general && ++mismatches <= 5)
            ADD_FAILURE() << d.to_string() << ": fast " << fast << ", general " << general;
    }
    EXPECT_EQ(mismatches, 0u);
    EXPECT_GT(compared * 2, numbers);
}

} // namespace
} // namespace nelmora::testing
