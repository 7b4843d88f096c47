// SPDX-License-Identifier: GPL-3.0-or-later
// trim_number: the display form of the square root and of every root; the same rule in place on
// a number appended to a line, and the number kinds' appended texts.
#include "number_text.h"

#include "dec.h"
#include "frc.h"

#include <gtest/gtest.h>

#include <gmpxx.h>
#include <ostream>
#include <string>
#include <vector>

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

// In place, only the appended number is looked at: the text before it may hold points, zeros
// and a capital E of its own, and must come out as it went in.
TEST_P(TrimNumber, InPlaceLeavesTheTextBeforeAlone) {
    for (const std::string head : {"", "x1 = ", "0.", "10", "2.0", "1E+2 ", "√D = 0.00"}) {
        std::string line = head + GetParam().text;
        nelmora::trim_number_tail(line, head.size());
        EXPECT_EQ(line, head + GetParam().expected) << "after " << head;
    }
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

// append_to appends exactly to_string(), after whatever the line already holds.
template <class N> void expect_appends_its_text(const std::vector<N>& values) {
    for (const N& x : values) {
        std::string line = "x = ";
        x.append_to(line);
        EXPECT_EQ(line, "x = " + x.to_string());
    }
}

TEST(AppendTo, FrcAppendsItsText) {
    const std::string huge = "-" + std::string(5000, '9');
    std::vector<nelmora::Frc> values;
    for (const char* text : {"0", "1", "-1", "7", "-1/2", "22/7", "10/4", "999999999999999999999",
                             "-123456789012345678901234567890/7", "1/1000000000000000000000"})
        values.push_back(nelmora::Frc::from_text(text));
    values.push_back(nelmora::Frc::from_text(huge));
    values.push_back(nelmora::Frc::from_text(huge + "/" + std::string(3000, '7')));
    values.push_back(nelmora::Frc::from_integer(mpz_class(1) << 4000));
    expect_appends_its_text(values);
}

TEST(AppendTo, DecAppendsItsText) {
    std::vector<nelmora::Dec> values;
    for (const char* text :
         {"0", "-0", "0.0", "1", "-1.50", "3.0", "0.00002", "1E+16", "-1.5E-7",
          "123456789012345678901234567.8", "Infinity", "-Infinity", "NaN", "sNaN33", "-NaN7"})
        values.push_back(nelmora::Dec::from_text(text));
    values.push_back(nelmora::Dec::from_integer(-(mpz_class(1) << 400)));
    values.push_back(nelmora::Dec::from_text(std::string(2000, '9') + "E-1000"));
    expect_appends_its_text(values);
}

// The trimmed text is written at once, not cut after: it must be what the rule makes of the
// whole text, for every place the point can fall, zeros on either side of it included.
TEST(AppendTrimmed, DecIsTheRuleAppliedToItsText) {
    std::vector<std::string> coefficients = {"0",
                                             "1",
                                             "5",
                                             "10",
                                             "100",
                                             "120",
                                             "1000100",
                                             "2500",
                                             "9999999999999999999999999999",
                                             "1000000000000000000000000000",
                                             "30000000000000000000000"};
    coefficients.push_back("1" + std::string(60, '0')); // beyond two limbs
    coefficients.push_back(std::string(45, '7') + "00");
    for (const std::string& c : coefficients) {
        for (int e = -80; e <= 4; ++e) {
            for (const char* sign : {"", "-"}) {
                const std::string text = sign + c + "E" + std::to_string(e);
                const nelmora::Dec x = nelmora::Dec::from_text(text);
                std::string line = "x1 = 0.";
                nelmora::append_trimmed(line, x);
                EXPECT_EQ(line, "x1 = 0." + nelmora::trim_number(x.to_string())) << text;
            }
        }
    }
    for (const char* text : {"Infinity", "-Infinity", "NaN", "sNaN10", "-NaN100"}) {
        const nelmora::Dec x = nelmora::Dec::from_text(text);
        std::string line;
        nelmora::append_trimmed(line, x);
        EXPECT_EQ(line, x.to_string()) << text;
    }
}

} // namespace
