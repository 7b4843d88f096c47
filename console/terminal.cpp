// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal.h"

#include "dialogue.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <readline/history.h>
#include <readline/readline.h>
#include <termios.h>
#include <unistd.h>

namespace nelmora {

namespace {

termios saved_settings;
volatile std::sig_atomic_t have_saved_settings = 0;
volatile std::sig_atomic_t newline_on_exit = 0;
volatile std::sig_atomic_t ending = 0;
FdOutput* answers_out = nullptr;

// Inside readline, readline's own handler has already put the terminal back (and switched off
// bracketed paste) before it passes the signal on to us; anywhere else the saved settings are
// what the terminal had when we started.
void leave_terminal() {
    if (have_saved_settings)
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_settings);
}

void end_line() {
    if (newline_on_exit) {
        const ssize_t ignored = write(STDOUT_FILENO, "\n", 1);
        static_cast<void>(ignored);
    }
}

[[noreturn]] void end_by(int signal) {
    // Ctrl-C is the way out of the dialogue, not a failure.
    if (signal == SIGINT)
        _exit(0);
    // Whoever sent the signal learns that it ended us.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t just_this;
    sigemptyset(&just_this);
    sigaddset(&just_this, signal);
    sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
    raise(signal);
    _exit(128 + signal);
}

// Only async-signal-safe calls here, and no allocation: the main flow may be anywhere, inside
// malloc included.
extern "C" void on_ending_signal(int signal) {
    if (!ending && answers_out != nullptr && answers_out->writing()) {
        // The buffer is in motion: the write under way finishes and raises the signal again.
        if (answers_out->hold(signal))
            return;
    } else if (!ending) {
        ending = 1;
        leave_terminal();
        if (answers_out != nullptr)
            answers_out->write_whole();
        end_line();
        end_by(signal);
    }
    // A second signal: the answers are not getting out (a reader that takes nothing), and the
    // user wants out now.
    ending = 1;
    leave_terminal();
    end_by(signal);
}

void end_on(int signal) {
    struct sigaction action {};
    if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN)
        return; // a background job's interrupt is meant for others
    action.sa_handler = on_ending_signal;
    sigemptyset(&action.sa_mask);
    // The same signal again must reach the handler while it writes out the answers.
    action.sa_flags = SA_NODEFER;
    sigaction(signal, &action, nullptr);
}

// History is kept for Up and Down within one run; bounded so a long session stays small.
constexpr int history_size = 1000;

bool is_blank(const char* line) {
    for (; *line != '\0'; ++line)
        if (*line != ' ' && *line != '\t')
            return false;
    return true;
}

} // namespace

void end_cleanly_on_signals(FdOutput& answers, bool newline) {
    answers_out = &answers;
    if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved_settings) == 0)
        have_saved_settings = 1;
    newline_on_exit = newline ? 1 : 0;
    // A closed terminal and Ctrl-\ end the console as SIGTERM does, every whole answer out first.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        end_on(signal);
}

void start_line_editing() {
    // Readline takes the character encoding (LC_CTYPE only) from the environment itself, so
    // it moves over Cyrillic letters by whole characters; number texts never see the locale.
    rl_readline_name = "nelmora";
    // A coefficient is never a file name: Tab inserts itself rather than completing.
    rl_bind_key('\t', rl_insert);
    stifle_history(history_size);
}

std::optional<std::string> read_terminal_line() {
    char* raw = readline(std::string(prompt).c_str());
    if (raw == nullptr)
        return std::nullopt;
    std::string line(raw);
    if (!is_blank(raw))
        add_history(raw);
    std::free(raw);
    return line;
}

} // namespace nelmora
