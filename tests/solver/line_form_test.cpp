// SPDX-License-Identifier: GPL-3.0-or-later
// The one rule that tells a b c from an equation or inequality as written, as both programs
// read a line.
#include "line_form.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using nelmora::LineForm;
using nelmora::Relation;

// One typed line and what three functions must say of it: its form, how many values write out a
// right side, and which relation that side has.
struct FormRow {
    const char* name;
    const char* line;
    LineForm form;
    // Counts the sign and its zero as separate values, so it is 2 for "= 0" and 0 where no such
    // pair follows the first three values.
    std::size_t right_side;               // values after a b c that write out "= 0" or "< 0"
    // Rows without a counted right side keep this default, and it is checked for them too: "1 -5 6
    // <" must report equals, although a < stands in the line.
    Relation relation = Relation::equals; // of that right side
};

void PrintTo(const FormRow& row, std::ostream* os) {
    *os << row.name;
}

// Parts the line at whitespace, taking a run of blanks as one break, so no empty value arises; an
// empty line gives an empty list.
std::vector<std::string> split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string v; in >> v;)
        out.push_back(v);
    return out;
}

class LineFormTest : public testing::TestWithParam<FormRow> {};

TEST_P(LineFormTest, TellsTheFormAsBothProgramsRead) {
    const FormRow& row = GetParam();
    // Must stay alive and unchanged while views is in use, as the views point into these strings;
    // building them from a temporary list would leave them dangling.
    const std::vector<std::string> values = split(row.line);
    const std::vector<std::string_view> views(values.begin(), values.end());
    // The form is told from the whole line together with its values, so both have to come from the
    // same text.
    EXPECT_EQ(nelmora::line_form(row.line, views), row.form);
    EXPECT_EQ(nelmora::right_side_values(views), row.right_side);
    EXPECT_EQ(nelmora::right_side_relation(views), row.relation);
}

// Three leading numbers settle the form as values whatever follows: "1 -5 6 = 1" stays values,
// with no right side counted because 1 is not zero. In "1 = 2" the second value is no number and a
// sign is present, so it is written. A right side counts only as a sign and a zero parted by a
// blank, hence 0 for "<0". In "1 -5 6 = 0 t -f" the count of 2 puts the first parameter at index 3
// + 2 = 5. Being a number is a matter of spelling here, so 1/0 passes.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineFormTest,
    testing::Values(FormRow{"three_numbers", "1 -5 6", LineForm::values, 0},
                    FormRow{"with_parameters", "1 -5 6 t -f", LineForm::values, 0},
                    FormRow{"right_side_written_out", "1 -5 6 = 0", LineForm::values, 2},
                    FormRow{"right_side_a_zero_of_its_own", "1 -5 6 = -0.00", LineForm::values, 2},
                    FormRow{"right_side_a_fraction_zero", "1 -5 6 = 0/7", LineForm::values, 2},
                    FormRow{"right_side_then_parameters", "1 -5 6 = 0 t -f", LineForm::values, 2},
                    FormRow{"equals_alone_names_the_variable", "1 -5 6 =", LineForm::values, 0},
                    FormRow{"equals_another_number", "1 -5 6 = 1", LineForm::values, 0},
                    FormRow{"fractions_and_exponents", "1/3 -2e5 1e99999999999999999999 = 0",
                            LineForm::values, 2},
                    FormRow{"zero_denominator_is_a_number", "1/0 1 1 = 0", LineForm::values, 2},
                    FormRow{"written", "x^2 - 5x + 6 = 0", LineForm::written, 0},
                    FormRow{"written_numbers_first", "1 + x^2 = 3x", LineForm::written, 0},
                    FormRow{"written_in_three_values", "x^2 = 4", LineForm::written, 0},
                    // Without '=': a quadratic is the left side of "= 0", a power plainly
                    // written, and the rest a b c typed wrong, which fails as such.
                    FormRow{"no_equals", "x^2 - 5x + 6", LineForm::written, 0},
                    FormRow{"no_equals_factored", "(x - 1)(x + 2)", LineForm::written, 0},
                    FormRow{"no_equals_power_too_high", "x^3 + 1", LineForm::written, 0},
                    FormRow{"no_equals_linear", "2x + 1", LineForm::values, 0},
                    FormRow{"letter_among_numbers", "1 x 2", LineForm::values, 0},
                    FormRow{"listed_with_commas", "1, -5, 6", LineForm::values, 0},
                    FormRow{"too_few_values", "1 2", LineForm::values, 0},
                    FormRow{"too_few_with_equals", "1 = 2", LineForm::written, 0},
                    // Inequalities, told by the same rule.
                    FormRow{"written_inequality", "x^2 < 4", LineForm::written, 0},
                    FormRow{"written_square_on_the_right", "4 > x²", LineForm::written, 0},
                    FormRow{"written_less_equal_sign", "2x² − 3x ≤ 5", LineForm::written, 0},
                    FormRow{"written_greater_equal_sign", "x^2 ≥ 1", LineForm::written, 0},
                    FormRow{"right_side_less", "1 -5 6 < 0", LineForm::values, 2, Relation::less},
                    FormRow{"right_side_greater_equal", "1 -5 6 >= 0 t -f", LineForm::values, 2,
                            Relation::greater_equal},
                    FormRow{"right_side_less_equal_sign", "1 -5 6 ≤ 0.0", LineForm::values, 2,
                            Relation::less_equal},
                    FormRow{"right_side_greater", "1/2 0 -1 > -0", LineForm::values, 2,
                            Relation::greater},
                    FormRow{"relation_alone_names_the_variable", "1 -5 6 <", LineForm::values, 0},
                    FormRow{"relation_and_another_number", "1 -5 6 < 1", LineForm::values, 0},
                    FormRow{"relation_joined_to_its_zero", "1 -5 6 <0", LineForm::values, 0},
                    FormRow{"equals_then_less_is_no_sign", "1 -5 6 =< 0", LineForm::values, 0}),
    [](const testing::TestParamInfo<FormRow>& info) { return std::string(info.param.name); });

// A text and whether a relation sign occurs anywhere in it, at the start and the end included.
struct SignRow {
    const char* name;
    const char* text;
    bool holds;
};

void PrintTo(const SignRow& row, std::ostream* os) {
    *os << row.name;
}

class HoldsSignTest : public testing::TestWithParam<SignRow> {};

// Unlike the form test above, this hands over the text unsplit, as the search does not depend on
// how the line falls into values.
TEST_P(HoldsSignTest, FindsEverySign) {
    EXPECT_EQ(nelmora::holds_relation_sign(GetParam().text), GetParam().holds);
}

// In UTF-8 ≤ is the bytes E2 89 A4 and ≥ is E2 89 A5, while ≠ is E2 89 A0 and − is E2 88 92. A
// match therefore needs all three bytes. The last row ends after two of them, where the search
// must neither find a sign nor read on past the end.
INSTANTIATE_TEST_SUITE_P(
    Texts, HoldsSignTest,
    testing::Values(SignRow{"equals", "x^2 = 1", true}, SignRow{"less", "x^2 < 1", true},
                    SignRow{"greater", "x^2 > 1", true},
                    SignRow{"less_equal_sign_last", "x^2 ≤", true},
                    SignRow{"greater_equal_sign_first", "≥ 1", true},
                    SignRow{"none", "1 -5 6 t -f", false}, SignRow{"empty", "", false},
                    // Other signs that share ≤'s first bytes (U+2260 ≠, U+2212 −) are no relation.
                    SignRow{"not_equal_sign", "x^2 ≠ 1", false},
                    SignRow{"minus_sign", "x² − 1", false},
                    SignRow{"cut_sequence", "x \xe2\x89", false}),
    [](const testing::TestParamInfo<SignRow>& info) { return std::string(info.param.name); });

// The relations' signs and how they read the other way round.
TEST(RelationSign, ReadsTheLongerSignFirst) {
    // Were < tried before <=, this would come out as less with size 1 and leave "= 4" behind as
    // the right side.
    EXPECT_EQ(nelmora::relation_sign_at("<= 4").relation, Relation::less_equal);
    EXPECT_EQ(nelmora::relation_sign_at("<= 4").size, 2u);
    EXPECT_EQ(nelmora::relation_sign_at("< 4").size, 1u);
    EXPECT_EQ(nelmora::relation_sign_at("≥").relation, Relation::greater_equal);
    // The size is in bytes, not characters, so that a caller can skip the sign by it; ≥ takes
    // three bytes in UTF-8.
    EXPECT_EQ(nelmora::relation_sign_at("≥").size, 3u);
    // Only the sign at the very start is read: =< is no sign of its own, so the = is taken and the
    // < is left in the text.
    EXPECT_EQ(nelmora::relation_sign_at("=<").relation, Relation::equals);
    EXPECT_EQ(nelmora::relation_sign_at("=<").size, 1u);
    // Size 0 is how the absence of a sign is told; the relation returned with it is not checked.
    EXPECT_EQ(nelmora::relation_sign_at("x").size, 0u);
    EXPECT_EQ(nelmora::relation_sign_at("").size, 0u);
}

TEST(RelationSign, TurnsAndWrites) {
    // Turning is what swapping the two sides does, not negation: 4 > x² says the same as x² < 4.
    // Strictness is therefore kept, ≥ becoming ≤ and not <, and equals is its own mirror image.
    EXPECT_EQ(nelmora::turned(Relation::less), Relation::greater);
    EXPECT_EQ(nelmora::turned(Relation::greater_equal), Relation::less_equal);
    EXPECT_EQ(nelmora::turned(Relation::equals), Relation::equals);
    // The sign written is the single character ≤, even though <= is also accepted when read.
    EXPECT_EQ(nelmora::relation_text(Relation::less_equal), "≤");
    EXPECT_EQ(nelmora::relation_latex(Relation::greater_equal), "\\geq");
    EXPECT_FALSE(nelmora::is_inequality(Relation::equals));
    EXPECT_TRUE(nelmora::is_inequality(Relation::greater));
}

} // namespace
