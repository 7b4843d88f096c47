// SPDX-License-Identifier: GPL-3.0-or-later
// How a signal ends the console, and line editing on a terminal.
#pragma once

#include "fd_output.h"

#include <optional>
#include <string>

namespace nelmora {

/// From now on Ctrl-C (SIGINT), SIGTERM, SIGHUP and SIGQUIT end the program wherever it stands,
/// unless they were ignored when it started: the answers `answers` holds whole are written out,
/// the terminal settings of standard input are put back as they are at this call, and `newline`
/// ends the line the cursor is on, so that the shell's prompt starts on a fresh line. The line
/// being solved is abandoned. Ctrl-C then exits with status 0; the others end the program by
/// their own signal, as if it were not handled. A second signal while the answers are still
/// going out ends it at once.
void end_cleanly_on_signals(FdOutput& answers, bool newline);

/// Prepares line editing and history on the terminal; call once before read_terminal_line.
void start_line_editing();

/// Shows the prompt and reads one edited line; nothing at end of input (Ctrl-D).
std::optional<std::string> read_terminal_line();

} // namespace nelmora
