// SPDX-License-Identifier: GPL-3.0-or-later
// An equation written as briefly as it is exact, as the window says what it read.
#include "brief_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct BriefRow {
    const char* name;
    std::string a, b, c; // exact values, as GMP reads fractions
    const char* var;
    std::size_t longest_plain;
    const char* text;
};

void PrintTo(const BriefRow& row, std::ostream* os) {
    *os << row.name;
}

mpq_class exact(const std::string& text) {
    mpq_class v(text);
    v.canonicalize();
    return v;
}

class BriefText : public testing::TestWithParam<BriefRow> {};

TEST_P(BriefText, WritesEachTermAsBrieflyAsItIsExact) {
    const BriefRow& row = GetParam();
    EXPECT_EQ(nelmora::brief_equation_text(exact(row.a), exact(row.b), exact(row.c), row.var,
                                           {row.longest_plain}),
              row.text);
}

const std::string e400 = "1" + std::string(400, '0');
const std::string e28 = "1" + std::string(28, '0');

INSTANTIATE_TEST_SUITE_P(
    Rows, BriefText,
    testing::Values(
        BriefRow{"whole", "1", "-5", "6", "x", 20, "x² − 5x + 6 = 0"},
        BriefRow{"minus_one_and_zero_terms", "-1", "0", "4", "t", 20, "−t² + 4 = 0"},
        BriefRow{"decimals", "1/10", "1/5", "-3/10", "x", 20, "0.1x² + 0.2x − 0.3 = 0"},
        // One fraction without a short decimal writes them all as fractions.
        BriefRow{"fractions_not_mixed", "1/3", "-1/2", "1/7", "x", 20,
                 "(1/3)x² − (1/2)x + 1/7 = 0"},
        BriefRow{"small_in_exponent_form", "1/100000000000000000000", "1", "1", "x", 20,
                 "1E-20x² + x + 1 = 0"},
        BriefRow{"large_in_exponent_form", e400, "-2", "15", "x", 20, "1E+400x² − 2x + 15 = 0"},
        BriefRow{"long_digits_kept", "12345678901234567890123", "0", "0", "x", 20,
                 "12345678901234567890123x² = 0"},
        // A 28-digit decimal is plain in a longer room, a fraction over 10^28 in a short one.
        BriefRow{"28_digits_in_a_long_room", "3333333333333333333333333333/" + e28, "0", "-1", "x",
                 40, "0.3333333333333333333333333333x² − 1 = 0"},
        BriefRow{"28_digits_in_a_short_room", "3333333333333333333333333333/" + e28, "0", "-1", "x",
                 20, "(3333333333333333333333333333/1E+28)x² − 1 = 0"},
        BriefRow{"every_term_zero_but_a", "5/2", "0", "0", "y", 20, "2.5y² = 0"}),
    [](const testing::TestParamInfo<BriefRow>& info) { return std::string(info.param.name); });

// The graph's title: a plain minus, long numbers cut in the middle, and its LaTeX.
TEST(BriefText, TitleOfTheGraph) {
    const nelmora::Brevity title{20, "-", 17};
    const mpq_class long_a(mpz_class(std::string(30, '7')));
    EXPECT_EQ(nelmora::brief_polynomial_text(long_a, -2, mpq_class(1, 3), "x", title),
              "77777777\u202677777777x\u00b2 - 2x + 1/3");
    EXPECT_EQ(nelmora::brief_polynomial_latex(mpq_class(1, 2), mpq_class(-5, 2), 3, "x", title),
              "0.5x^{2} - 2.5x + 3");
    EXPECT_EQ(nelmora::brief_polynomial_latex(mpq_class(1, 3), mpq_class(-1, 2), mpq_class(1, 7),
                                              "t", title),
              "\\frac{1}{3}t^{2} - \\frac{1}{2}t + \\frac{1}{7}");
    EXPECT_EQ(nelmora::brief_polynomial_latex(long_a, 0, 1, "x", title),
              "77777777\\ldots{}77777777x^{2} + 1");
}

} // namespace
