// SPDX-License-Identifier: GPL-3.0-or-later
// A failure's message is one readable line whatever the user typed.
#include "errors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each row pairs what a user might type with the exact error text expected for it. Rows go through
// a parameterised test that builds a ConversionError from the text and compares what() with the
// row's message; a plain test covers the optional reason. Together the rows pin the quoting rules:
// control bytes become \x and two hex digits, UTF-8 letters stay, and a long text is cut to at
// most 60 bytes with its full length in characters after it.
struct Quoted {
    const char* name;
    std::string text;
    std::string message;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in Quoted's
// namespace. Printing the name keeps raw control bytes out of the test log.
void PrintTo(const Quoted& q, std::ostream* os) {
    *os << q.name;
}

class ConversionMessage : public testing::TestWithParam<Quoted> {};

TEST_P(ConversionMessage, QuotesTheTextReadably) {
    // The error object is a temporary, but it lives until the comparison has finished, so the
    // pointer from what() is still valid there.
    EXPECT_EQ(nelmora::ConversionError(GetParam().text).what(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ConversionMessage,
    testing::Values(Quoted{"plain", "1..2", "not a number: 1..2"},
                    Quoted{"nul_byte", std::string("1\0002", 3), "not a number: 1\\x002"},
                    Quoted{"escape_sequence", "\x1b[2J", "not a number: \\x1b[2J"},
                    Quoted{"utf8_kept", "ж1", "not a number: ж1"},
                    Quoted{"long_cut_with_length", std::string(100, '9') + "x",
                           "not a number: " + std::string(60, '9') + "... (101 characters)"},
                    // The 60th byte is inside a two-byte letter: the cut goes before the letter.
                    Quoted{"long_cut_on_character_boundary", std::string(59, '1') + "жжж",
                           "not a number: " + std::string(59, '1') + "... (62 characters)"},
                    // The count is of letters, not bytes: 70 Cyrillic letters are 140 bytes.
                    Quoted{"cyrillic_counted_in_letters",
                           "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ",
                           "not a number: ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ... (70 characters)"},
                    Quoted{"digits_then_letter",
                           "12345678901234567890123456789012345678901234567890123456789012345x",
                           "not a number: "
                           "123456789012345678901234567890123456789012345678901234567890"
                           "... (66 characters)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConversionMessage, NamesTheReasonWhenGiven) {
    // Both sides are C strings: EXPECT_EQ would compare their addresses, EXPECT_STREQ compares the
    // characters.
    EXPECT_STREQ(nelmora::ConversionError("1e1000000",
                                          nelmora::ConversionError::Reason::exponent_out_of_range)
                     .what(),
                 "not a number: 1e1000000 (exponent out of range)");
}

} // namespace
