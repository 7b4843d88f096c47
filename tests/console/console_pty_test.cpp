// SPDX-License-Identifier: GPL-3.0-or-later
// The console on a pseudo-terminal: line editing and history as a person types them, and
// Ctrl-C ending the program with status 0 and the terminal as it was.
#include "console_child.h"

#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <filesystem>
#include <string>
#include <string_view>
#include <termios.h>
#include <vector>

namespace {

using console_test::ConsoleChild;
using console_test::describe;
using namespace std::chrono_literals;

// Keys as an xterm sends them.
const std::string left = "\x1b[D", right = "\x1b[C", up = "\x1b[A", home = "\x1b[H", end = "\x1b[F",
                  backspace = "\x7f", enter = "\r", ctrl_c = "\x03";

constexpr tcflag_t local_modes = ECHO | ICANON | ISIG | IEXTEN;

// True if `text` holds nothing but carriage returns and the editor's escape sequences.
bool only_control(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\r') {
            ++i;
        } else if (text.substr(i, 2) == "\x1b[") {
            i += 2;
            while (i < text.size() && (text[i] < '@' || text[i] > '~'))
                ++i;
            ++i; // the final byte
        } else {
            return false;
        }
    }
    return true;
}

// Waits for a fresh prompt after `from`: ": " at the start of a line, perhaps behind the
// editor's escape sequences (bracketed paste mode, for one).
bool wait_for_prompt(ConsoleChild& child, std::size_t from) {
    std::size_t pos = from;
    while (child.read_until(": ", pos)) {
        const std::string& out = child.output();
        const std::size_t at = out.find(": ", pos);
        const std::size_t line_end = out.rfind('\n', at);
        if (line_end != std::string::npos && line_end >= from &&
            only_control(std::string_view(out).substr(line_end + 1, at - line_end - 1)))
            return true;
        pos = at + 2;
    }
    return false;
}

ConsoleChild start_at_prompt(const std::string& locale = "C.UTF-8",
                             const std::string& locale_path = "") {
    ConsoleChild child = ConsoleChild::on_terminal(locale, locale_path);
    EXPECT_TRUE(wait_for_prompt(child, 0)) << child.output();
    return child;
}

termios settings_now(const ConsoleChild& child) {
    termios now{};
    tcgetattr(child.terminal(), &now);
    return now;
}

void expect_terminal_as_it_was(const ConsoleChild& child) {
    const termios now = settings_now(child);
    const termios& before = child.initial_settings();
    EXPECT_EQ(now.c_lflag & local_modes, before.c_lflag & local_modes)
        << "echo, canonical mode or signals left changed";
    EXPECT_EQ(now.c_iflag, before.c_iflag);
    EXPECT_EQ(now.c_oflag, before.c_oflag);
    // Bracketed paste, once switched on, must be switched off again.
    const std::string& out = child.output();
    const std::size_t on = out.rfind("\x1b[?2004h");
    if (on != std::string::npos) {
        const std::size_t off = out.rfind("\x1b[?2004l");
        EXPECT_TRUE(off != std::string::npos && off > on) << "bracketed paste left on";
    }
}

struct Interrupt {
    const char* name;
    std::string typed;    // keys before Ctrl-C
    std::string wait_for; // what shows once they are taken
};

void PrintTo(const Interrupt& i, std::ostream* os) {
    *os << i.name;
}

class ConsoleInterrupt : public testing::TestWithParam<Interrupt> {};

TEST_P(ConsoleInterrupt, EndsWithStatusZeroAndRestoresTheTerminal) {
    const Interrupt& i = GetParam();
    ConsoleChild child = start_at_prompt();
    const std::size_t from = child.output().size();
    child.send(i.typed);
    ASSERT_TRUE(child.read_until(i.wait_for, from)) << child.output();
    if (i.typed.ends_with(enter)) {
        ASSERT_TRUE(wait_for_prompt(child, from)) << child.output();
    }
    // The editor must really be in charge, or the check afterwards proves nothing.
    ASSERT_EQ(settings_now(child).c_lflag & (ECHO | ICANON), 0u) << "line editing is not active";

    child.send(ctrl_c);
    const int status = child.wait_exit();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << describe(status);
    expect_terminal_as_it_was(child);
}

INSTANTIATE_TEST_SUITE_P(Interrupts, ConsoleInterrupt,
                         testing::Values(Interrupt{"at_an_empty_prompt", "", ""},
                                         Interrupt{"in_a_half_typed_line", "1 -5", "1 -5"},
                                         Interrupt{"after_an_answer", "1 -5 6" + enter,
                                                   "(x - 3)(x - 2)\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ctrl-C while a line is being solved abandons it, after the answers already on the screen.
// The line's fractions take a second or more to square and write out.
TEST(ConsoleInterruptWhileSolving, EndsWithStatusZeroAndRestoresTheTerminal) {
    ConsoleChild child = start_at_prompt();
    std::size_t from = child.output().size();
    child.send("1 -5 6" + enter);
    ASSERT_TRUE(wait_for_prompt(child, from)) << child.output();
    from = child.output().size();
    child.send("1e999999 1e-999999 1e999999 -f" + enter);
    ASSERT_TRUE(child.read_until("-f\r\n", from)) << child.output();
    ASSERT_TRUE(child.wait_for_work(200ms));
    child.send(ctrl_c);
    const int status = child.wait_exit();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << describe(status);
    EXPECT_NE(child.output().find("(x - 3)(x - 2)\r\n"), std::string::npos) << child.output();
    EXPECT_EQ(child.output().find("D = -3", from), std::string::npos)
        << "the line abandoned is not answered";
    expect_terminal_as_it_was(child);
}

// SIGTERM ends the program by SIGTERM, at the prompt (where readline hands it on) and while a
// line is being solved, with the terminal as it was.
class ConsoleTermination : public testing::TestWithParam<bool> {};

TEST_P(ConsoleTermination, EndsBySigtermAndRestoresTheTerminal) {
    const bool solving = GetParam();
    ConsoleChild child = start_at_prompt();
    if (solving) {
        const std::size_t from = child.output().size();
        child.send("1e999999 1e-999999 1e999999 -f" + enter);
        ASSERT_TRUE(child.read_until("-f\r\n", from)) << child.output();
        ASSERT_TRUE(child.wait_for_work(200ms));
    }
    kill(child.pid(), SIGTERM);
    const int status = child.wait_exit();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << describe(status);
    expect_terminal_as_it_was(child);
}

INSTANTIATE_TEST_SUITE_P(Places, ConsoleTermination, testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "while_solving" : "at_the_prompt");
                         });

TEST(ConsoleEndOfInput, CtrlDEndsWithStatusZeroAndRestoresTheTerminal) {
    ConsoleChild child = start_at_prompt();
    child.send("\x04");
    const int status = child.wait_exit();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << describe(status);
    expect_terminal_as_it_was(child);
}

struct Editing {
    const char* name;
    std::vector<std::string> lines; // each typed at its own prompt
    std::string expected;           // in what the last line brings
};

void PrintTo(const Editing& e, std::ostream* os) {
    *os << e.name;
}

class ConsoleEditing : public testing::TestWithParam<Editing> {};

TEST_P(ConsoleEditing, SolvesTheLineAsEdited) {
    const Editing& e = GetParam();
    ConsoleChild child = start_at_prompt();
    std::size_t from = 0;
    for (const std::string& keys : e.lines) {
        from = child.output().size();
        child.send(keys);
        ASSERT_TRUE(wait_for_prompt(child, from)) << child.output();
    }
    EXPECT_NE(child.output().find(e.expected, from), std::string::npos)
        << "expected '" << e.expected << "' in:\n"
        << child.output().substr(from);
    child.send(ctrl_c);
    EXPECT_EQ(child.wait_exit(), 0);
}

const std::string answer_t = "t1 = 3\r\nt2 = 2\r\n\r\n(t - 3)(t - 2)";
const std::string answer_x = "x1 = 3\r\nx2 = 2\r\n\r\n(x - 3)(x - 2)";

INSTANTIATE_TEST_SUITE_P(
    Keys, ConsoleEditing,
    testing::Values(
        Editing{"left_arrows_then_insert", {"1 5 6" + left + left + left + "-" + enter}, answer_x},
        Editing{
            "home_and_right_then_insert", {"1 5 6" + home + right + right + "-" + enter}, answer_x},
        Editing{"end_after_home", {"-5 6" + home + "1 " + end + " t" + enter}, answer_t},
        Editing{"backspace_corrects_a_digit", {"1 -5 7" + backspace + "6" + enter}, answer_x},
        Editing{"backspace_takes_a_whole_cyrillic_letter",
                {"1 -5 6 жt" + left + backspace + enter},
                answer_t},
        Editing{"up_recalls_the_previous_line", {"1 -5 6 t" + enter, up + enter}, answer_t},
        Editing{"up_then_edit", {"1 -5 6" + enter, up + " t" + enter}, answer_t},
        Editing{"empty_line_is_not_recalled", {"1 -5 6 t" + enter, enter, up + enter}, answer_t}),
    [](const auto& info) { return std::string(info.param.name); });

// A terminal in a legacy encoding: the texts come in its bytes, its no-break space separates
// the values, and line editing takes its one-byte letters as whole characters.
struct LegacyTerminal {
    const char* locale;
    std::string usage_start; // the first line of the usage text, in the locale's encoding
    std::string keys;        // likewise
    std::string expected;    // likewise
};

void PrintTo(const LegacyTerminal& t, std::ostream* os) {
    *os << t.locale;
}

class ConsoleLegacyTerminal : public testing::TestWithParam<LegacyTerminal> {};

TEST_P(ConsoleLegacyTerminal, EditsAndAnswersInTheLocalesBytes) {
    const LegacyTerminal& t = GetParam();
    if (!std::filesystem::exists(std::filesystem::path(TEST_LOCALE_PATH) / t.locale))
        GTEST_SKIP() << "no test locale " << t.locale << " in " << TEST_LOCALE_PATH;
    ConsoleChild child = start_at_prompt(t.locale, TEST_LOCALE_PATH);
    EXPECT_TRUE(child.output().starts_with(t.usage_start)) << child.output();
    const std::size_t from = child.output().size();
    child.send(t.keys);
    ASSERT_TRUE(wait_for_prompt(child, from)) << child.output();
    EXPECT_NE(child.output().find(t.expected, from), std::string::npos)
        << "expected '" << t.expected << "' in:\n"
        << child.output().substr(from);
    child.send(ctrl_c);
    EXPECT_EQ(child.wait_exit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, ConsoleLegacyTerminal,
    testing::Values(
        // KOI8-U: "Ввід:", ж is 0xd6, the no-break space 0x9a, √ 0x96.
        LegacyTerminal{"uk_UA.KOI8-U", "\xf7\xd7\xa6\xc4:\r\n",
                       "1\x9a-5\x9a"
                       "6 \xd6t" +
                           left + backspace + enter,
                       "\x96"
                       "D = 1\r\n" +
                           answer_t},
        // CP1251: "Ввід:", ж is 0xe6, the no-break space 0xa0, and no root sign.
        LegacyTerminal{"uk_UA.CP1251", "\xc2\xe2\xb3\xe4:\r\n",
                       "1\xa0-5\xa0"
                       "6 \xe6t" +
                           left + backspace + enter,
                       "sqrt(D) = 1\r\n" + answer_t}),
    [](const auto& info) {
        std::string name = info.param.locale;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

} // namespace
