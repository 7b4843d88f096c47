// SPDX-License-Identifier: GPL-3.0-or-later
// nelmora: reads one equation per line and answers each, until Ctrl-C or the end of input.
#include "dialogue.h"
#include "fd_output.h"
#include "pipe_lines.h"
#include "terminal.h"

#include <ostream>
#include <unistd.h>

namespace {

int terminal_loop(std::ostream& out) {
    nelmora::start_line_editing();
    for (;;) {
        out.flush(); // readline writes the prompt itself, after our lines
        const auto line = nelmora::read_terminal_line();
        if (!line)
            return 0;
        nelmora::run_pass(*line, out);
    }
}

int pipe_loop(std::ostream& out) {
    nelmora::PipeLines lines(STDIN_FILENO, out);
    for (;;) {
        out << nelmora::prompt;
        std::string_view line;
        switch (lines.next(line)) {
        case nelmora::PipeLines::Status::end:
            return 0;
        case nelmora::PipeLines::Status::too_long:
            out << "line too long: more than " << (nelmora::PipeLines::max_line >> 20) << " MiB\n";
            break;
        case nelmora::PipeLines::Status::line:
            nelmora::run_pass(line, out);
            break;
        }
    }
}

} // namespace

int main() {
    // Line editing only when a person is on both ends; otherwise the byte stream is plain.
    const bool terminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
    nelmora::exit_quietly_on_interrupt(isatty(STDOUT_FILENO));

    nelmora::FdOutput buffer(STDOUT_FILENO);
    std::ostream out(&buffer);
    out << nelmora::usage_text;
    const int status = terminal ? terminal_loop(out) : pipe_loop(out);
    // The shell's prompt starts on a fresh line after the last prompt of ours.
    out << '\n';
    out.flush();
    return status;
}
