// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile lines typed at the console, and hostile integers given to the solver as the window
// gives them, must each be answered within one second of CPU and one GiB of address space; where
// memory runs out all the same, the program says so and ends with status 1.
// The bounds are enforced by the kernel on a child process (RLIMIT_CPU, RLIMIT_AS), so a slow
// machine does not make this flaky and a runaway input cannot take the test down with it.
#include "console_child.h"
#include "factored_form.h"
#include "sanitized.h"
#include "solver.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using test_build::sanitized;

constexpr rlim_t cpu_seconds = sanitized ? 15 : 1;
constexpr rlim_t address_space = rlim_t(1) << 30;

// Applies the bounds to a process: a child just started, or (pid 0) the calling process.
// CPU time is counted from the process's start, so bounding a child that already runs is sound.
void limit(pid_t pid) {
    const rlimit cpu{cpu_seconds, cpu_seconds + 1};
    prlimit(pid, RLIMIT_CPU, &cpu, nullptr);
    if (!sanitized) {
        const rlimit as{address_space, address_space};
        prlimit(pid, RLIMIT_AS, &as, nullptr);
    }
}

struct Outcome {
    int status = -1;
    std::string output;
};

// Runs the console on one line of input under the bounds.
Outcome run_console(const std::string& line) {
    auto child = console_test::ConsoleChild::piped();
    limit(child.pid());
    child.send(line + "\n");
    child.close_input();
    const int status = child.wait_exit();
    return {status, child.output()};
}

// What the console printed for the pass, without the usage text and the prompts.
std::string pass_output(const std::string& all) {
    const std::size_t first = all.find(": ");
    const std::size_t last = all.rfind(": ");
    if (first == std::string::npos || last == first)
        return all;
    return all.substr(first + 2, last - first - 2);
}

struct HostileLine {
    const char* name;
    std::string (*line)(); // made when the row runs
    std::string expected;  // a text the pass's output must contain
};

void PrintTo(const HostileLine& h, std::ostream* os) {
    *os << h.name;
}

std::string digits(std::size_t n, char first = '7') {
    std::string s(n, '3');
    s[0] = first;
    return s;
}

class ConsoleBoundedCost : public testing::TestWithParam<HostileLine> {};

TEST_P(ConsoleBoundedCost, AnswersWithinLimits) {
    const HostileLine& h = GetParam();
    const Outcome out = run_console(h.line());
    ASSERT_TRUE(WIFEXITED(out.status) && WEXITSTATUS(out.status) == 0)
        << console_test::describe(out.status);
    const std::string pass = pass_output(out.output);
    EXPECT_NE(pass.find(h.expected), std::string::npos) << "expected '" << h.expected << "' in:\n"
                                                        << pass.substr(0, 2000);
}

// "x^2 + 1234567891x + 1234567892x + … = 0": ten digits a term.
std::string written_terms(int count) {
    std::string line = "x^2";
    for (int i = 0; i < count; ++i)
        line += " + " + std::to_string(1234567891 + i) + "x";
    return line + " = 0";
}

// "x^2 + 1e999999 + 1e-999999 + 1e999998 + … = 0": every sum scaled across two million digits,
// more arithmetic than the line's length allows.
std::string written_exponents(int pairs) {
    std::string line = "x^2";
    for (int k = 999999; k > 999999 - pairs; --k)
        line += " + 1e" + std::to_string(k) + " + 1e-" + std::to_string(k);
    return line + " = 0";
}

// The long texts the rows are made of, made when a row's line is, not when the tests are
// listed: the listing runs at build time, under the sanitizers too.
const std::string& big() {
    static const std::string text = digits(100000);
    return text;
}

const std::string& huge() {
    static const std::string text = digits(1000000);
    return text;
}

std::string stray_letter() {
    std::string stray(1 << 20, '5');
    stray[stray.size() / 2] = 'x';
    return stray;
}

std::string many_tokens() {
    std::string many;
    for (int i = 0; i < 10000; ++i)
        many += std::to_string(i % 7 + 1) + ' ';
    return many;
}

std::vector<HostileLine> hostile_lines() {
    return {
        // Exponents at and past every limit, in both kinds.
        // Far beyond the range D is worked out as in an unbounded one; a root beyond it fails.
        {"dec_exponent_billion_a", [] { return std::string("1e999999999 1 1"); },
         "D = -4.000000000000000000000000000E+999999999\n√D = None"},
        {"dec_exponent_billion_negative_b", [] { return std::string("1 1e-999999999 1"); },
         "D = -4"},
        {"dec_exponent_largest_held", [] { return std::string("1e999999999999999999 1 1"); },
         "D = -4.000000000000000000000000000E+999999999999999999"},
        {"dec_root_beyond_the_top", [] { return std::string("1e-500000 1e500005 1"); },
         "переповнення"},
        {"dec_exponent_past_int64", [] { return std::string("1e99999999999999999999 1 1"); },
         "не число: 1e99999999999999999999 (порядок поза межами)"},
        {"dec_exponent_at_limits", [] { return std::string("1E+999999 1E-999999 1"); }, "D = "},
        {"frc_exponent_at_limit", [] { return std::string("1e999999 1 1 -f"); }, "D = "},
        {"frc_exponent_past_limit", [] { return std::string("1e1000000 1 1 -f"); },
         "(порядок поза межами)"},
        {"frc_exponent_billion", [] { return std::string("1e999999999 1 1 -f"); },
         "(порядок поза межами)"},
        // Long coefficients in both kinds.
        {"dec_100k_digit_a", [] { return std::string(big() + " 1 1"); }, "D = "},
        {"dec_100k_digit_b", [] { return std::string("1 " + big() + " 1"); }, "D = "},
        {"dec_1m_digit_a", [] { return std::string(huge() + " 1 1"); }, "Немає коренів"},
        {"dec_1m_digit_b", [] { return std::string("1 " + huge() + " 1"); },
         "результат замалий для 28 цифр"},
        {"dec_1m_digit_c", [] { return std::string("1 1 " + huge()); }, "Немає коренів"},
        {"frc_100k_digit_b", [] { return std::string("1 " + big() + " 1 -f"); },
         "завеликий для числа подвійної точності"},
        {"frc_100k_digit_c", [] { return std::string("1 1 -" + big() + " -f"); },
         "завеликий для числа подвійної точності"},
        {"frc_1m_digit_a", [] { return std::string(huge() + " 1 1 -f"); }, "D = "},
        {"frc_1m_digit_b", [] { return std::string("1 " + huge() + " 1 -f"); },
         "завеликий для числа подвійної точності"},
        {"frc_1m_digit_fraction", [] { return std::string("1/" + huge() + " 1 1"); }, "D = "},
        // D a perfect square of two million digits: the exact root is taken, and printed.
        {"frc_1m_digit_square", [] { return std::string("1 -" + huge() + " 0 -f"); }, "x2 = 0"},
        {"frc_1m_digit_square_fraction", [] { return std::string("1 -1/" + huge() + " 0"); },
         "x2 = 0"},
        {"frc_1m_digit_numerator", [] { return std::string(huge() + "/7 1 1"); }, "D = "},
        // Written equations of a million digits, in one number, in many terms, in exponents
        // far apart, in a power and in a name: read in time linear in their length.
        {"written_1m_digit_a", [] { return std::string(huge() + "x^2 + x + 1 = 0"); },
         "Немає коренів"},
        {"written_1m_digit_divisor", [] { return std::string("x^2/" + huge() + " + x + 1 = 0"); },
         "D = "},
        {"written_1m_digit_factor", [] { return std::string("(x - " + huge() + ")(x + 1) = 0"); },
         "x2 = -1.00000000000000"},
        {"written_2m_digit_term",
         [] { return std::string(huge() + "(x - " + huge() + ")^2 = 0 -f"); },
         "завелике або замале"},
        {"written_hundred_thousand_terms", [] { return std::string(written_terms(100000)); },
         "D = "},
        {"written_exponents_far_apart", [] { return std::string(written_exponents(100)); },
         "завелике або замале"},
        {"written_exponents_in_fractions",
         [] {
             return std::string(
                 "x^2 + 1 = 9e904449÷99999999904449 + 4444444e904449÷999999999044444444444e24 + "
                 "4444444e-24÷3449 + 44e-904449÷7 + 1e999999/3 + 1e-999999/7");
         },
         "завелике або замале"},
        {"written_1m_digit_power",
         [] { return std::string("x^" + std::string(1000000, '9') + " = 1"); },
         "найвищий степінь 2"},
        {"written_1m_letter_name",
         [] { return std::string("x^2 + " + std::string(1000000, 'y') + " = 0"); }, "дві змінні"},
        {"written_deep_brackets",
         [] { return std::string(std::string(40, '(') + "x" + std::string(40, ')') + "^2 = 1"); },
         "дужки вкладено глибше, ніж на 16 рівнів"},
        // Inequalities, whose set is worked out exactly on every line: the ends of a million
        // digits written out, or coefficients beyond exactness said so.
        {"inequality_1m_digit_a", [] { return std::string(huge() + "x^2 + x + 1 < 0"); },
         "Розв'язок: жодного x"},
        {"inequality_1m_digit_divisor",
         [] { return std::string("x^2/" + huge() + " + x + 1 < 0"); }, "Розв'язок: ("},
        {"inequality_1m_digit_factor",
         [] { return std::string("(x - " + huge() + ")(x + 1) <= 0"); },
         "Розв'язок: −1 ≤ x ≤ 7333"},
        {"inequality_1m_digit_fraction", [] { return std::string("1/" + huge() + " 1 1 > 0"); },
         "Розв'язок: x < "},
        {"inequality_exponent_billion", [] { return std::string("1e999999999 1 1 < 0"); },
         "Розв'язок: порядки чисел завеликі для точного розв'язку"},
        // Specials.
        {"dec_infinity_b", [] { return std::string("1 Infinity 1"); }, "недопустима операція"},
        {"dec_infinity_a", [] { return std::string("Infinity 1 1"); }, "D = -Infinity"},
        {"dec_nan_c", [] { return std::string("1 1 NaN"); }, "недопустима операція"},
        {"dec_mixed_specials", [] { return std::string("-Infinity NaN Infinity"); },
         "недопустима операція"},
        {"frc_infinity", [] { return std::string("Infinity 1 1 -f"); }, "не число: Infinity"},
        // Malformed.
        {"megabyte_with_stray_letter", [] { return std::string(stray_letter() + " 1 1"); },
         "не число"},
        {"ten_thousand_tokens", [] { return std::string(many_tokens()); }, "D = "},
        {"nul_bytes", [] { return std::string(std::string("1 -5\0 6", 7)); }, "не число"},
        {"invalid_utf8", [] { return std::string("\xff\xfe 1 1"); }, "не число"},
        {"lone_switch", [] { return std::string("-f"); }, "замало значень"},
        {"only_blanks", [] { return std::string(" \t  "); }, "замало значень"},
        {"empty", [] { return std::string(""); }, "замало значень"},
    };
}

INSTANTIATE_TEST_SUITE_P(HostileLines, ConsoleBoundedCost, testing::ValuesIn(hostile_lines()),
                         [](const auto& info) { return std::string(info.param.name); });

// Huge whole coefficients through the solver's integer interface, the window's way before it
// read texts. Each case runs in a child under the same limits. The numbers are made when the
// case runs: every test process lists every case, and a million digits for each would cost
// each process a good part of a second.
struct HostileIntegers {
    const char* name;
    std::array<mpz_class, 3> (*abc)();
    bool fractions;
};

void PrintTo(const HostileIntegers& h, std::ostream* os) {
    *os << h.name;
}

class SolverBoundedCost : public testing::TestWithParam<HostileIntegers> {};

TEST_P(SolverBoundedCost, AnswersWithinLimits) {
    const HostileIntegers& h = GetParam();
    const pid_t pid = fork();
    if (pid == 0) {
        limit(0);
        try {
            const auto [a, b, c] = h.abc();
            std::size_t shown = 0;
            if (h.fractions) {
                const auto res =
                    nelmora::discriminant(a, b, c, nelmora::kind::Frc, nelmora::full_output);
                shown = res.discr.to_string().size() + nelmora::to_multipliers(a, res.Xs).size();
            } else {
                const auto res =
                    nelmora::discriminant(a, b, c, nelmora::kind::Dec, nelmora::full_output);
                shown = res.discr.to_string().size() + nelmora::to_multipliers(a, res.Xs).size();
            }
            _exit(shown > 0 ? 0 : 3);
        } catch (const std::bad_alloc&) {
            _exit(4); // the memory bound was hit
        } catch (const std::exception&) {
            _exit(0); // a clear failure is an answer too
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << console_test::describe(status);
}

std::vector<HostileIntegers> hostile_integers() {
    using Abc = std::array<mpz_class, 3>;
    static const auto big = [] { return mpz_class(digits(100000)); };
    static const auto huge = [] { return mpz_class(digits(1000000)); };
    return {
        {"dec_1m_digit_a",
         [] {
             return Abc{huge(), 1, 1};
         },
         false},
        {"dec_1m_digit_b",
         [] {
             return Abc{1, huge(), 1};
         },
         false},
        {"dec_1m_digit_all",
         [] {
             return Abc{huge(), -huge(), huge()};
         },
         false},
        {"frc_100k_digit_b",
         [] {
             return Abc{1, big(), 1};
         },
         true},
        {"frc_1m_digit_a",
         [] {
             return Abc{huge(), 1, 1};
         },
         true},
        {"frc_1m_digit_c",
         [] {
             return Abc{1, 1, -huge()};
         },
         true},
    };
}

INSTANTIATE_TEST_SUITE_P(HostileIntegers, SolverBoundedCost, testing::ValuesIn(hostile_integers()),
                         [](const auto& info) { return std::string(info.param.name); });

// Out of memory, wherever it runs out: GMP's own allocator would abort, a failed operator new
// would throw where nothing can answer it (status 134 both), and a caught one used to go on as
// if the line had failed. Each line below, between two lines of 1 -5 6, runs out under an
// address space limited from the start; the comment names the allocation that fails in this
// build, but any must end the same way: the first answer written, then one line on standard
// error and status 1, and the line after never answered.
struct MemoryRunsOut {
    const char* name;
    std::string (*line)(); // made when the case runs, as the hostile integers are
    rlim_t mebibytes;
    bool full_disk;     // standard output is /dev/full: the answers cannot be written either
    std::string errors; // all of standard error
};

void PrintTo(const MemoryRunsOut& m, std::ostream* os) {
    *os << m.name;
}

const std::string out_of_memory = "nelmora: out of memory\n";
const std::string disk_full = std::string("nelmora: write error: ") + std::strerror(ENOSPC) + "\n";

std::vector<MemoryRunsOut> ways_memory_runs_out() {
    static const auto fractions_squared = [] {
        return std::string("1e999999 1e-999999 1e999999 -f");
    };
    static const auto twelve_mib_line = [] {
        return "1 1 1 " + std::string(std::size_t(12) << 20, 'v');
    };
    return {
        // GMP: squaring b's two-million-digit denominator, or writing D's six million digits.
        {"gmp_squaring_short_fractions_20mib", fractions_squared, 20, false, out_of_memory},
        // GMP: reading b's eight million digits.
        {"gmp_reading_an_8m_digit_fraction_30mib",
         [] { return "1 " + digits(8'000'000) + " 1 -f"; }, 30, false, out_of_memory},
        // A std::string: the answer's room for the root lines and the factored form, which repeat
        // a 15 MiB variable name four times.
        {"string_of_a_15mib_variable_name_70mib",
         [] { return "1 -5 6 " + std::string(std::size_t(15) << 20, 'v'); }, 70, false,
         out_of_memory},
        // A std::string: the text of a fraction of 15 million digits.
        {"string_of_a_15m_digit_fraction_100mib", [] { return "1 1 1/" + digits(15'000'000); }, 100,
         false, out_of_memory},
        // The line reader's buffer, doubling to hold a 12 MiB line.
        {"line_reader_12mib_line_20mib", twelve_mib_line, 20, false, out_of_memory},
        {"line_reader_12mib_line_30mib", twelve_mib_line, 30, false, out_of_memory},
        // Memory runs out first, with the first answer still in the buffer; writing it fails.
        // The write error is what is said: "out of memory" would claim the answers had arrived.
        {"full_disk_after_memory_runs_out", fractions_squared, 20, true, disk_full},
        // The first answer goes out before the long line is read, and fails at once.
        {"full_disk_before_memory_runs_out", twelve_mib_line, 20, true, disk_full},
    };
}

class OutOfMemory : public testing::TestWithParam<MemoryRunsOut> {};

TEST_P(OutOfMemory, ConsoleSaysSoAfterItsAnswers) {
    if (sanitized)
        GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
    const MemoryRunsOut& m = GetParam();
    console_test::ConsoleChild::Setup setup;
    setup.read_errors = true;
    setup.address_space = m.mebibytes << 20;
    if (m.full_disk)
        setup.output_file = "/dev/full";
    auto child = console_test::ConsoleChild::piped(setup);
    child.send("1 -5 6\n" + m.line() + "\n1 -5 6\n");
    child.close_input();
    const int status = child.wait_exit();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << console_test::describe(status);
    EXPECT_EQ(child.errors(), m.errors);
    if (m.full_disk)
        return;
    const std::string answered = ": \nD = 1\n√D = 1\nx1 = 3\nx2 = 2\n\n(x - 3)(x - 2)\n: ";
    const std::string& out = child.output();
    EXPECT_TRUE(out.ends_with(answered) && out.find(answered) == out.size() - answered.size())
        << "the first line's answer, once, and the next prompt end the output:\n"
        << out.substr(0, 2000);
}

INSTANTIATE_TEST_SUITE_P(Lines, OutOfMemory, testing::ValuesIn(ways_memory_runs_out()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
