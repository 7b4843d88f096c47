// SPDX-License-Identifier: GPL-3.0-or-later
// The window's memory running out where the window does its work: in a slot run by Qt's event
// loop. Qt's own containers allocate with malloc and throw std::bad_alloc themselves, which Qt's
// loop would report as a stray exception and throw on; operator new and GMP fail in allocations
// of ours. Every way ends as tarvexa's main sets it up: "tarvexa: out of memory" alone on standard
// error and status 1, never a crash. Each runs in a child process on the offscreen platform,
// whose address space is limited once Qt has started.
#include "application.h"
#include "memory_exhaustion.h"
#include "sanitized.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <cstdlib>
#include <gmpxx.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using test_build::sanitized;

// Above what the event loop has taken at its start, so that Qt starts whole.
constexpr rlim_t headroom = rlim_t(64) << 20;

rlim_t address_space_now() {
    FILE* statm = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    if (statm != nullptr) {
        if (std::fscanf(statm, "%lu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE));
}

void qt_string_growth() {
    QString text = QStringLiteral("0123456789");
    for (;;)
        text += text;
}

void qt_list_growth() {
    QList<double> values;
    for (double x = 0;; ++x)
        values.append(x);
}

void qt_byte_array_at_once() {
    const QByteArray bytes(qsizetype(1) << 30, 'x');
    _exit(bytes.at(bytes.size() / 2) == 'x' ? 0 : 3);
}

void std_vector_growth() {
    std::vector<std::uint64_t> values;
    for (std::uint64_t i = 0;; ++i)
        values.push_back(i);
}

void gmp_power() {
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, 1'000'000'000); // 415 MB of limbs
    _exit(power > 0 ? 0 : 3);
}

struct Ending {
    int status = -1;
    std::string err;
};

// As tarvexa's main: the ending set up before Qt, then the event loop running `slot`. Nothing of
// the test's own takes what escapes: that ends in std::terminate, as it would in the program.
[[noreturn]] void event_loop_child(void (*slot)(), int err) noexcept {
    nelmora::exit_when_memory_runs_out("tarvexa");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int argc = 1;
    char name[] = "tarvexa";
    char* argv[] = {name, nullptr};
    tarvexa::Application app(argc, argv);
    // What Qt says of its surroundings as it starts is not the test's business.
    dup2(err, STDERR_FILENO);
    const rlim_t limit = address_space_now() + headroom;
    const rlimit as{limit, limit};
    setrlimit(RLIMIT_AS, &as);
    QTimer::singleShot(0, &app, slot);
    tarvexa::Application::exec();
    _exit(0);
}

Ending run_in_event_loop(void (*slot)()) {
    int err[2];
    if (pipe(err) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0)
        event_loop_child(slot, err[1]);
    close(err[1]);
    Ending ending;
    char buf[4096];
    for (ssize_t n; (n = read(err[0], buf, sizeof buf)) > 0;)
        ending.err.append(buf, static_cast<std::size_t>(n));
    close(err[0]);
    waitpid(pid, &ending.status, 0);
    return ending;
}

struct Way {
    const char* name;
    void (*slot)();
};

void PrintTo(const Way& w, std::ostream* os) {
    *os << w.name;
}

class WindowOutOfMemory : public testing::TestWithParam<Way> {};

TEST_P(WindowOutOfMemory, SaysSoAndEndsWithStatusOne) {
    if (sanitized)
        GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
    const Ending ending = run_in_event_loop(GetParam().slot);
    EXPECT_TRUE(WIFEXITED(ending.status) && WEXITSTATUS(ending.status) == 1)
        << (WIFSIGNALED(ending.status)
                ? "killed by signal " + std::to_string(WTERMSIG(ending.status))
                : "status " + std::to_string(ending.status));
    EXPECT_EQ(ending.err, "tarvexa: out of memory\n");
}

INSTANTIATE_TEST_SUITE_P(Ways, WindowOutOfMemory,
                         testing::Values(Way{"qt_string_growth", qt_string_growth},
                                         Way{"qt_list_growth", qt_list_growth},
                                         Way{"qt_byte_array_at_once", qt_byte_array_at_once},
                                         Way{"std_vector_growth", std_vector_growth},
                                         Way{"gmp", gmp_power}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
