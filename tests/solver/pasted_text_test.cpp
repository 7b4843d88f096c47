// SPDX-License-Identifier: GPL-3.0-or-later
// Pasted text as it is read: its minus signs and dashes as '-', a comma after a listed value.
#include "pasted_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

// One case for with_ascii_minus: PastedMinus passes in text and compares the whole returned
// optional with ascii. An empty ascii means the function must report that it replaced nothing;
// handing back an equal copy of the text would fail. The name ends up in the test's name, so it
// has to be unique and hold only letters, digits and underscores.
struct MinusRow {
    const char* name;
    const char* text;
    std::optional<std::string> ascii;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the row type's namespace.
void PrintTo(const MinusRow& row, std::ostream* os) {
    *os << row.name;
}

class PastedMinus : public testing::TestWithParam<MinusRow> {};

TEST_P(PastedMinus, ReadAsHyphenMinus) {
    EXPECT_EQ(nelmora::with_ascii_minus(GetParam().text), GetParam().ascii);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PastedMinus,
    testing::Values(MinusRow{"minus_sign", "\u22125", "-5"},
                    MinusRow{"figure_dash", "\u20125", "-5"}, MinusRow{"en_dash", "\u20135", "-5"},
                    MinusRow{"small_hyphen_minus", "\uFE635", "-5"},
                    MinusRow{"fullwidth_hyphen_minus", "\uFF0D5", "-5"},
                    MinusRow{"in_an_exponent", "2.5e\u22123", "2.5e-3"},
                    MinusRow{"several", "1 \u22125 \u22126", "1 -5 -6"},
                    MinusRow{"none", "1 -5 6", std::nullopt},
                    // An em dash is a dash of a sentence, not a minus.
                    MinusRow{"em_dash_stays", "\u20145", std::nullopt},
                    MinusRow{"other_letters_stay", "x\u00b2 \u2212 \u0442", "x\u00b2 - \u0442"},
                    MinusRow{"cut_sequence_stays", "\xe2\x88", std::nullopt}),
    [](const testing::TestParamInfo<MinusRow>& info) { return std::string(info.param.name); });

struct CommaRow {
    const char* name;
    const char* value;
    const char* read;
};

void PrintTo(const CommaRow& row, std::ostream* os) {
    *os << row.name;
}

class ListedValue : public testing::TestWithParam<CommaRow> {};

TEST_P(ListedValue, LosesTheCommaThatSeparates) {
    EXPECT_EQ(nelmora::without_ending_comma(GetParam().value), GetParam().read);
}

// The last comma goes only when what stands before it is a plain number: "1/3," gives "1/3", while
// "1,5," and "x," come back whole.
INSTANTIATE_TEST_SUITE_P(
    Rows, ListedValue,
    testing::Values(CommaRow{"whole", "1,", "1"}, CommaRow{"negative", "-5,", "-5"},
                    CommaRow{"decimal", "0.25,", "0.25"}, CommaRow{"fraction", "1/3,", "1/3"},
                    CommaRow{"no_comma", "6", "6"},
                    // A comma inside a number is a decimal comma: its hint is the reader's.
                    CommaRow{"decimal_comma", "1,5", "1,5"},
                    CommaRow{"decimal_comma_then_comma", "1,5,", "1,5,"},
                    CommaRow{"not_a_number", "x,", "x,"}, CommaRow{"comma_alone", ",", ","}),
    [](const testing::TestParamInfo<CommaRow>& info) { return std::string(info.param.name); });

} // namespace
