// SPDX-License-Identifier: GPL-3.0-or-later
// Memory running out, by every way the programs meet it, ends a child process the one way: its
// last words, then "<program>: out of memory" on standard error and status 1. Nothing else that
// goes wrong is taken for it.
#include "memory_exhaustion.h"
#include "sanitized.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <gmpxx.h>
#include <new>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using test_build::sanitized;

constexpr rlim_t address_space = rlim_t(100) << 20;

// Kept out of the optimiser's sight, so that an allocation it could prove unused still happens.
volatile std::size_t gibibyte = std::size_t(1) << 30;

void say(const char* text) {
    const ssize_t ignored = write(STDOUT_FILENO, text, std::strlen(text));
    static_cast<void>(ignored);
}

// What the console hands over: the answers already made, written before the program ends.
void write_answers() {
    say("answers\n");
}

// Breaks the rule that the last words do not allocate: running out again inside them.
void allocate_in_last_words() {
    say("answers\n");
    std::string more(gibibyte, 'x');
    say(more.c_str() + more.size() - 1);
}

void gmp_power() {
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, 1'000'000'000); // 415 MB of limbs
    _exit(power > 0 ? 0 : 3);
}

void huge_string() {
    const std::string s(gibibyte, 'x');
    _exit(s[s.size() / 2] == 'x' ? 0 : 3);
}

void growing_string() {
    std::string s = "0123456789";
    for (;;)
        s += s;
}

void growing_vector() {
    std::vector<std::uint64_t> v;
    for (std::uint64_t i = 0;; ++i)
        v.push_back(i);
}

// As Qt's containers do: malloc, and a std::bad_alloc of their own when it fails.
void bad_alloc_thrown() {
    throw std::bad_alloc();
}

// An array whose size is beyond any memory throws before operator new is asked.
void array_too_long() {
    const std::size_t count = gibibyte * gibibyte * 4; // times 8 bytes is beyond size_t
    auto* p = new std::uint64_t[count];
    _exit(p != nullptr ? 0 : 3);
}

void other_exception() {
    throw std::runtime_error("not about memory");
}

struct Ending {
    int status = -1;
    std::string out, err;
};

std::string read_all(int fd) {
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<std::size_t>(n));
    close(fd);
    return text;
}

// The test's own handlers must not take what the scenario throws: it leaves through a frame
// that may not throw, as from a Qt slot, to std::terminate.
void run_unguarded(void (*scenario)()) noexcept {
    scenario();
}

Ending run_child(void (*scenario)(), const char* program, void (*last_words)(), bool limited) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        nelmora::exit_when_memory_runs_out(program, last_words);
        if (limited) {
            const rlimit as{address_space, address_space};
            setrlimit(RLIMIT_AS, &as);
        }
        run_unguarded(scenario);
        _exit(0);
    }
    close(out[1]);
    close(err[1]);
    Ending ending;
    ending.out = read_all(out[0]);
    ending.err = read_all(err[0]);
    waitpid(pid, &ending.status, 0);
    return ending;
}

struct Way {
    const char* name;
    void (*scenario)();
    void (*last_words)();
    bool limited; // under RLIMIT_AS, which the sanitizers do not allow
};

void PrintTo(const Way& w, std::ostream* os) {
    *os << w.name;
}

class MemoryRunsOut : public testing::TestWithParam<Way> {};

TEST_P(MemoryRunsOut, EndsWithLastWordsAndOneLine) {
    const Way& w = GetParam();
    if (w.limited && sanitized)
        GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
    const Ending ending = run_child(w.scenario, "tarvexa", w.last_words, w.limited);
    EXPECT_TRUE(WIFEXITED(ending.status) && WEXITSTATUS(ending.status) == 1)
        << "status " << ending.status;
    EXPECT_EQ(ending.err, "tarvexa: out of memory\n");
    EXPECT_EQ(ending.out, w.last_words != nullptr ? "answers\n" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MemoryRunsOut,
    testing::Values(Way{"gmp", gmp_power, nullptr, true},
                    Way{"gmp_after_last_words", gmp_power, write_answers, true},
                    Way{"operator_new", huge_string, write_answers, true},
                    Way{"string_growth", growing_string, write_answers, true},
                    Way{"vector_growth", growing_vector, nullptr, true},
                    Way{"last_words_run_out_too", huge_string, allocate_in_last_words, true},
                    Way{"bad_alloc_no_handler_takes", bad_alloc_thrown, write_answers, false},
                    Way{"array_too_long", array_too_long, write_answers, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Any other exception that reaches no handler still ends the program as the runtime ends it,
// naming what was thrown, and is not passed off as memory running out.
TEST(MemoryRunsOutNot, OtherExceptionsStillAbort) {
    const Ending ending = run_child(other_exception, "tarvexa", write_answers, false);
    EXPECT_TRUE(WIFSIGNALED(ending.status) && WTERMSIG(ending.status) == SIGABRT)
        << "status " << ending.status;
    EXPECT_NE(ending.err.find("std::runtime_error"), std::string::npos) << ending.err;
    EXPECT_EQ(ending.err.find("out of memory"), std::string::npos) << ending.err;
    EXPECT_EQ(ending.out, "");
}

} // namespace
