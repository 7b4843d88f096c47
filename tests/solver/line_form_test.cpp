// SPDX-License-Identifier: GPL-3.0-or-later
// The one rule that tells a b c from an equation as written, as both programs read a line.
#include "line_form.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using nelmora::LineForm;

struct FormRow {
    const char* name;
    const char* line;
    LineForm form;
    std::size_t right_side; // values after a b c that write out "= 0"
};

void PrintTo(const FormRow& row, std::ostream* os) {
    *os << row.name;
}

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
    const std::vector<std::string> values = split(row.line);
    const std::vector<std::string_view> views(values.begin(), values.end());
    EXPECT_EQ(nelmora::line_form(row.line, views), row.form);
    EXPECT_EQ(nelmora::right_side_values(views), row.right_side);
}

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
                    FormRow{"too_few_with_equals", "1 = 2", LineForm::written, 0}),
    [](const testing::TestParamInfo<FormRow>& info) { return std::string(info.param.name); });

} // namespace
