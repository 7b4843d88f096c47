// SPDX-License-Identifier: GPL-3.0-or-later
// trim_number: the display form of the square root and of every root.
#include "number_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct Row {
    std::string name;
    std::string text;
    std::string expected;
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

class TrimNumber : public testing::TestWithParam<Row> {};

TEST_P(TrimNumber, GivesTheDisplayText) {
    EXPECT_EQ(nelmora::trim_number(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TrimNumber,
    testing::Values(
        Row{"point_zero", "3.0", "3"}, Row{"trailing_zero", "2.50", "2.5"},
        Row{"zero_before_point_stays", "20.0", "20"}, Row{"ten_point_zero", "10.0", "10"},
        Row{"zero", "0.0", "0"}, Row{"negative_zero", "-0.0", "-0"}, Row{"half", "0.50", "0.5"},
        Row{"many_zeros", "0.00", "0"}, Row{"inner_zeros_stay", "100.00100", "100.001"},
        Row{"nothing_to_trim", "-1.25", "-1.25"},
        Row{"thirty_digits", "0.3333333333333333333333333333", "0.3333333333333333333333333333"},
        Row{"integer_ten", "10", "10"}, Row{"integer_hundred", "100", "100"},
        Row{"integer_zero", "0", "0"}, Row{"fraction", "1/10", "1/10"},
        Row{"fraction_over_hundred", "-3/100", "-3/100"},
        Row{"scientific_decimal", "1.50E+20", "1.50E+20"},
        Row{"scientific_negative_exponent", "1.0E-7", "1.0E-7"},
        Row{"scientific_integer", "1E+2", "1E+2"}, Row{"infinity", "Infinity", "Infinity"},
        Row{"negative_infinity", "-Infinity", "-Infinity"}, Row{"nan", "NaN", "NaN"}),
    [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

} // namespace
