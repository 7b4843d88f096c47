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

// Only async-signal-safe calls here. Inside readline, readline's own handler has already put
// the terminal back (and switched off bracketed paste) before it passes the signal on to us;
// anywhere else the saved settings are what the terminal had when we started.
extern "C" void on_interrupt(int) {
    if (have_saved_settings)
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_settings);
    if (newline_on_exit) {
        const ssize_t ignored = write(STDOUT_FILENO, "\n", 1);
        static_cast<void>(ignored);
    }
    _exit(0);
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

void exit_quietly_on_interrupt(bool newline) {
    if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved_settings) == 0)
        have_saved_settings = 1;
    newline_on_exit = newline ? 1 : 0;
    struct sigaction action {};
    action.sa_handler = on_interrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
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
