// SPDX-License-Identifier: GPL-3.0-or-later
// The console's whole dialogue through pipes, byte for byte, against the real program.
#include "console_child.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace {

using console_test::ConsoleChild;
using console_test::describe;
using namespace std::string_literals;

// Parentheses matter here: they pick the count constructor, while braces would build a
// two-character string from the values 12 and ' '. Both strings come before usage because globals
// in one source file are initialised from top to bottom and usage reads them.
const std::string blanks_12(12, ' '), blanks_10(10, ' ');
// Two of its lines consist of ten spaces and nothing else, and they count in the byte comparison.
// The text ends with a line end, so the first prompt, a colon and a space, starts a line of its
// own.
const std::string usage = "Ввід:\n" + blanks_12 + "a b c [змінна] [-f (для звичайних дробів)]\n" +
                          blanks_10 + "\n" + blanks_12 + "[] - опціонально\n" + blanks_10 + "\n";

// What the console prints for "1 -5 6" with the variable x, prompt included.
const std::string solved_1_m5_6 = ": \nD = 1\n√D = 1\nx1 = 3\nx2 = 2\n\n(x - 3)(x - 2)\n";

struct Dialogue {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    // Sent as it stands, with no line end added; a std::string can also carry a NUL byte.
    std::string input;
    std::string expected; // everything after the usage text
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Dialogue's namespace.
// Without it a parameter would be printed as the raw bytes of the struct.
void PrintTo(const Dialogue& d, std::ostream* os) {
    *os << d.name;
}

// Where two long outputs part, with a little context, instead of megabytes of both.
std::string first_difference(const std::string& actual, const std::string& expected) {
    std::size_t i = 0;
    // When one text is a prefix of the other, i stops at the shorter one's size, and the two sizes
    // in the message tell the cases apart.
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    // The test keeps the unsigned subtraction from wrapping round: i = 10 gives 0, and i = 100
    // gives 60, so the 120 bytes shown start 40 before the difference.
    const std::size_t from = i < 40 ? 0 : i - 40;
    // Since from never exceeds i, and i never exceeds either size, neither substr can throw. The
    // cut counts bytes and may split a Cyrillic letter.
    return "outputs part at byte " + std::to_string(i) + " (sizes " +
           std::to_string(actual.size()) + " and " + std::to_string(expected.size()) +
           ")\n actual: ..." + actual.substr(from, 120) + "\n expected: ..." +
           expected.substr(from, 120);
}

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

std::vector<Dialogue> dialogues() {
    // A name of 1,048,576 bytes, which the answer has to repeat four times.
    const std::string long_name(std::size_t(1) << 20, 'v');
    // 17 MiB of digits, one more than the 16 MiB that the expected message names as the limit.
    const std::string overlong(std::size_t(17) << 20, '1');
    // Each prompt is ": ". A solution starts with a line end after it, an error message follows it
    // directly, and end of input adds a bare line end, hence the closing ": \n". For 1/3 1/2 1/6,
    // D = 1/4 - 2/9 = 1/36, so the roots are (-1/2 ± 1/6) / (2/3), that is -1/2 and -1. The NUL
    // case needs the s suffix, or its strings would end at the NUL. The \xff literals are split
    // before a digit because a hex escape would swallow it.
    return {
        {"end_of_input_at_once", "", ": \n"},
        {"two_roots", "1 -5 6\n", solved_1_m5_6 + ": \n"},
        {"last_line_without_line_end", "1 -5 6", solved_1_m5_6 + ": \n"},
        {"runs_of_white_space_and_crlf", "\t 1 \v-5\f\f6 \r\n", solved_1_m5_6 + ": \n"},
        {"variable_name", "1 -5 6 t\n",
         ": \nD = 1\n√D = 1\nt1 = 3\nt2 = 2\n\n(t - 3)(t - 2)\n: \n"},
        {"cyrillic_variable_name", "1 -5 6 ж\n",
         ": \nD = 1\n√D = 1\nж1 = 3\nж2 = 2\n\n(ж - 3)(ж - 2)\n: \n"},
        {"decimals_by_default", "2 -1 0\n",
         ": \nD = 1\n√D = 1\nx1 = 0.5\nx2 = 0\n\n2(x - 0.5)x\n: \n"},
        {"switch_alone", "2 -1 0 -f\n", ": \nD = 1\n√D = 1\nx1 = 1/2\nx2 = 0\n\n2(x - 1/2)x\n: \n"},
        {"variable_then_switch", "2 -1 0 t -f\n",
         ": \nD = 1\n√D = 1\nt1 = 1/2\nt2 = 0\n\n2(t - 1/2)t\n: \n"},
        {"switch_twice_names_the_variable", "2 -1 0 -f -f\n",
         ": \nD = 1\n√D = 1\n-f1 = 1/2\n-f2 = 0\n\n2(-f - 1/2)-f\n: \n"},
        {"switch_then_name_keeps_x", "2 -1 0 -f t\n",
         ": \nD = 1\n√D = 1\nx1 = 1/2\nx2 = 0\n\n2(x - 1/2)x\n: \n"},
        {"switch_in_third_place_is_ignored", "2 -1 0 t x -f\n",
         ": \nD = 1\n√D = 1\nt1 = 0.5\nt2 = 0\n\n2(t - 0.5)t\n: \n"},
        {"slash_in_a_picks_fractions", "1/2 1 0\n",
         ": \nD = 1\n√D = 1\nx1 = 0\nx2 = -2\n\n1/2x(x + 2)\n: \n"},
        {"slash_in_c_picks_fractions_with_a_name", "2 -1 0/5 t\n",
         ": \nD = 1\n√D = 1\nt1 = 1/2\nt2 = 0\n\n2(t - 1/2)t\n: \n"},
        {"square_of_a_fraction_gives_exact_roots", "1/3 1/2 1/6\n",
         ": \nD = 1/36\n√D = 1/6\nx1 = -1/2\nx2 = -1\n\n1/3(x + 1/2)(x + 1)\n: \n"},
        {"one_root_keeps_decimal_zeros_in_d", "0.5 1 0.5\n",
         ": \nD = 0.00\n√D = 0\nx = -1\n\n0.5(x + 1)^2\n: \n"},
        {"one_root_named", "1 2 1 t\n", ": \nD = 0\n√D = 0\nt = -1\n\n(t + 1)^2\n: \n"},
        {"no_roots", "1 0 1\n", ": \nD = -4\n√D = None\nНемає коренів\n: \n"},
        {"leading_coefficient_as_typed", "1.0 -3 2\n",
         ": \nD = 1.0\n√D = 1\nx1 = 2\nx2 = 1\n\n1.0(x - 2)(x - 1)\n: \n"},
        {"too_few_values_then_on", "1 2\n1 -5 6\n",
         ": too few values: expected a b c\n" + solved_1_m5_6 + ": \n"},
        {"blank_line", " \t\n", ": too few values: expected a b c\n: \n"},
        {"zero_a_in_decimals", "0 1 1\n", ": invalid operation: 0 / 0\n: \n"},
        {"zero_a_in_fractions", "0 1 1 -f\n", ": division by zero\n: \n"},
        {"not_a_number", "1..2 1 1\n1 -5 6\n", ": not a number: 1..2\n" + solved_1_m5_6 + ": \n"},
        {"fresh_defaults_every_line", "2 -1 0 t -f\n2 -1 0\n",
         ": \nD = 1\n√D = 1\nt1 = 1/2\nt2 = 0\n\n2(t - 1/2)t\n"
         ": \nD = 1\n√D = 1\nx1 = 0.5\nx2 = 0\n\n2(x - 0.5)x\n: \n"},
        {"nul_byte_in_variable", "1 -5 6 a\0b\n"s,
         ": \nD = 1\n√D = 1\na\0b1 = 3\na\0b2 = 2\n\n(a\0b - 3)(a\0b - 2)\n: \n"s},
        {"invalid_utf8_variable", "1 -5 6 \xff\n",
         ": \nD = 1\n√D = 1\n\xff"
         "1 = 3\n\xff"
         "2 = 2\n\n(\xff - 3)(\xff - 2)\n: \n"},
        {"many_lines", repeated("1 -5 6\n", 20000), repeated(solved_1_m5_6, 20000) + ": \n"},
        {"megabyte_variable_name_then_short_lines",
         "1 -5 6 " + long_name + "\n" + repeated("1 -5 6\n", 3),
         ": \nD = 1\n√D = 1\n" + long_name + "1 = 3\n" + long_name + "2 = 2\n\n(" + long_name +
             " - 3)(" + long_name + " - 2)\n" + repeated(solved_1_m5_6, 3) + ": \n"},
        {"overlong_line_is_skipped", overlong + "\n1 -5 6\n",
         ": line too long: more than 16 MiB\n" + solved_1_m5_6 + ": \n"},
        {"overlong_last_line_without_line_end", "1 -5 6\n" + overlong,
         solved_1_m5_6 + ": line too long: more than 16 MiB\n: \n"},
    };
}

class ConsolePipe : public testing::TestWithParam<Dialogue> {};

TEST_P(ConsolePipe, PrintsExactly) {
    const Dialogue& d = GetParam();
    ConsoleChild child = ConsoleChild::piped();
    child.send(d.input);
    // The program leaves its loop at end of input, so the wait below depends on this close.
    child.close_input();
    const int status = child.wait_exit();
    // The exit code means something only after WIFEXITED holds; a child ended by a signal has
    // none.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << describe(status);
    const std::string expected = usage + d.expected;
    // EXPECT_EQ would print both strings whole on failure. The streamed first_difference is
    // evaluated only when the check fails.
    EXPECT_TRUE(child.output() == expected) << first_difference(child.output(), expected);
}

INSTANTIATE_TEST_SUITE_P(Dialogues, ConsolePipe, testing::ValuesIn(dialogues()),
                         [](const auto& info) { return std::string(info.param.name); });

// Whoever feeds the pipe a line at a time sees each answer and the next prompt before sending
// more: the program must not hold its output back while it waits.
TEST(ConsolePipeWaiting, AnswersEachLineBeforeTheNextArrives) {
    ConsoleChild child = ConsoleChild::piped();
    // ASSERT rather than EXPECT, since the steps after it make no sense without the first prompt.
    ASSERT_TRUE(child.read_until(usage + ": ")) << child.output();
    std::string expected = usage;
    for (int i = 0; i < 3; ++i) {
        child.send("1 -5 6\n");
        // solved_1_m5_6 begins with the prompt that has already been read, so expected stops just
        // before the next prompt.
        expected += solved_1_m5_6;
        // The next prompt is due at byte expected.size(). The size goes along because ": " already
        // stands in the output at every prompt answered before.
        ASSERT_TRUE(child.read_until(": ", expected.size())) << child.output();
        EXPECT_EQ(child.output(), expected + ": ");
    }
    child.close_input();
    const int status = child.wait_exit();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << describe(status);
}

TEST(ConsolePipeWaiting, InterruptEndsQuietlyWithStatusZero) {
    ConsoleChild child = ConsoleChild::piped();
    // Waiting for the prompt puts the signal after start-up. Under SIGINT's default action the
    // child would die by the signal and WIFEXITED would be false.
    ASSERT_TRUE(child.read_until(usage + ": ")) << child.output();
    kill(child.pid(), SIGINT);
    const int status = child.wait_exit();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << describe(status);
    // No line end follows the prompt here, unlike at end of input.
    EXPECT_EQ(child.output(), usage + ": ");
}

} // namespace
