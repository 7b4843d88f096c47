// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile lines typed at the console, and hostile integers given to the solver as the window
// gives them, must each be answered within one second of CPU and one GiB of address space; where
// memory runs out all the same, the program says so and ends with status 1.
// The bounds are enforced by the kernel on a child process (RLIMIT_CPU, RLIMIT_AS), so a slow
// machine does not make this flaky and a runaway input cannot take the test down with it.
#include "console_child.h"
#include "factored_form.h"
#include "solver.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The sanitizers reserve terabytes of address space and run several times slower.
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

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
    std::string line;
    std::string expected; // a text the pass's output must contain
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
    const Outcome out = run_console(h.line);
    ASSERT_TRUE(WIFEXITED(out.status) && WEXITSTATUS(out.status) == 0)
        << console_test::describe(out.status);
    const std::string pass = pass_output(out.output);
    EXPECT_NE(pass.find(h.expected), std::string::npos) << "expected '" << h.expected << "' in:\n"
                                                        << pass.substr(0, 2000);
}

std::vector<HostileLine> hostile_lines() {
    const std::string big = digits(100000), huge = digits(1000000);
    std::string stray(1 << 20, '5');
    stray[stray.size() / 2] = 'x';
    std::string many;
    for (int i = 0; i < 10000; ++i)
        many += std::to_string(i % 7 + 1) + ' ';
    return {
        // Exponents at and past every limit, in both kinds.
        {"dec_exponent_billion_a", "1e999999999 1 1", "переповнення"},
        {"dec_exponent_billion_negative_b", "1 1e-999999999 1", "D = -4"},
        {"dec_exponent_largest_held", "1e999999999999999999 1 1", "переповнення"},
        {"dec_exponent_past_int64", "1e99999999999999999999 1 1",
         "не число: 1e99999999999999999999 (порядок поза межами)"},
        {"dec_exponent_at_limits", "1E+999999 1E-999999 1", "D = "},
        {"frc_exponent_at_limit", "1e999999 1 1 -f", "D = "},
        {"frc_exponent_past_limit", "1e1000000 1 1 -f", "(порядок поза межами)"},
        {"frc_exponent_billion", "1e999999999 1 1 -f", "(порядок поза межами)"},
        // Long coefficients in both kinds.
        {"dec_100k_digit_a", big + " 1 1", "D = "},
        {"dec_100k_digit_b", "1 " + big + " 1", "D = "},
        {"dec_1m_digit_a", huge + " 1 1", "переповнення"},
        {"dec_1m_digit_b", "1 " + huge + " 1", "переповнення"},
        {"dec_1m_digit_c", "1 1 " + huge, "переповнення"},
        {"frc_100k_digit_b", "1 " + big + " 1 -f", "завеликий для числа подвійної точності"},
        {"frc_100k_digit_c", "1 1 -" + big + " -f", "завеликий для числа подвійної точності"},
        {"frc_1m_digit_a", huge + " 1 1 -f", "D = "},
        {"frc_1m_digit_b", "1 " + huge + " 1 -f", "завеликий для числа подвійної точності"},
        {"frc_1m_digit_fraction", "1/" + huge + " 1 1", "D = "},
        // D a perfect square of two million digits: the exact root is taken, and printed.
        {"frc_1m_digit_square", "1 -" + huge + " 0 -f", "x2 = 0"},
        {"frc_1m_digit_square_fraction", "1 -1/" + huge + " 0", "x2 = 0"},
        {"frc_1m_digit_numerator", huge + "/7 1 1", "D = "},
        // Specials.
        {"dec_infinity_b", "1 Infinity 1", "недопустима операція"},
        {"dec_infinity_a", "Infinity 1 1", "D = -Infinity"},
        {"dec_nan_c", "1 1 NaN", "недопустима операція"},
        {"dec_mixed_specials", "-Infinity NaN Infinity", "недопустима операція"},
        {"frc_infinity", "Infinity 1 1 -f", "не число: Infinity"},
        // Malformed.
        {"megabyte_with_stray_letter", stray + " 1 1", "не число"},
        {"ten_thousand_tokens", many, "D = "},
        {"nul_bytes", std::string("1 -5\0 6", 7), "не число"},
        {"invalid_utf8", "\xff\xfe 1 1", "не число"},
        {"lone_switch", "-f", "замало значень"},
        {"only_blanks", " \t  ", "замало значень"},
        {"empty", "", "замало значень"},
    };
}

INSTANTIATE_TEST_SUITE_P(HostileLines, ConsoleBoundedCost, testing::ValuesIn(hostile_lines()),
                         [](const auto& info) { return std::string(info.param.name); });

// The window reads integers only; it solves them exactly as below. Each case runs in a child
// under the same limits.
struct HostileIntegers {
    const char* name;
    mpz_class a, b, c;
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
            std::size_t shown = 0;
            if (h.fractions) {
                const auto res =
                    nelmora::discriminant(h.a, h.b, h.c, nelmora::kind::Frc, nelmora::full_output);
                shown = res.discr.to_string().size() + nelmora::to_multipliers(h.a, res.Xs).size();
            } else {
                const auto res =
                    nelmora::discriminant(h.a, h.b, h.c, nelmora::kind::Dec, nelmora::full_output);
                shown = res.discr.to_string().size() + nelmora::to_multipliers(h.a, res.Xs).size();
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
    const mpz_class big(digits(100000)), huge(digits(1000000));
    return {
        {"dec_1m_digit_a", huge, 1, 1, false},          {"dec_1m_digit_b", 1, huge, 1, false},
        {"dec_1m_digit_all", huge, -huge, huge, false}, {"frc_100k_digit_b", 1, big, 1, true},
        {"frc_1m_digit_a", huge, 1, 1, true},           {"frc_1m_digit_c", 1, 1, -huge, true},
    };
}

INSTANTIATE_TEST_SUITE_P(HostileIntegers, SolverBoundedCost, testing::ValuesIn(hostile_integers()),
                         [](const auto& info) { return std::string(info.param.name); });

// Out of memory: GMP's default allocator would abort (status 134) and lose the answers made so
// far. A line whose fraction has 15 million digits needs more than 100 MiB.
constexpr rlim_t small_address_space = rlim_t(100) << 20;

TEST(OutOfMemory, ConsoleSaysSoAfterItsAnswers) {
    if (sanitized)
        GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
    console_test::ConsoleChild::Setup setup;
    setup.read_errors = true;
    auto child = console_test::ConsoleChild::piped(setup);
    const rlimit as{small_address_space, small_address_space};
    ASSERT_EQ(prlimit(child.pid(), RLIMIT_AS, &as, nullptr), 0);
    child.send("1 -5 6\n1 1 1/" + std::string(15'000'000, '7') + "\n1 -5 6\n");
    child.close_input();
    const int status = child.wait_exit();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << console_test::describe(status);
    const std::string answered = ": \nD = 1\n√D = 1\nx1 = 3\nx2 = 2\n\n(x - 3)(x - 2)\n: ";
    const std::string& out = child.output();
    EXPECT_TRUE(out.size() >= answered.size() &&
                out.compare(out.size() - answered.size(), answered.size(), answered) == 0)
        << "the first line's answer and the next prompt end the output:\n"
        << out;
    EXPECT_EQ(child.errors(), "nelmora: out of memory\n");
}

} // namespace
