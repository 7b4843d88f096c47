// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard interrupt and line editing on a terminal.
#pragma once

#include <optional>
#include <string>

namespace nelmora {

/// From now on Ctrl-C ends the program with status 0 wherever it stands, with the terminal
/// settings of standard input as they are at this call. `newline` ends the line the cursor is
/// on first, so that the shell's prompt starts on a fresh line.
void exit_quietly_on_interrupt(bool newline);

/// Prepares line editing and history on the terminal; call once before read_terminal_line.
void start_line_editing();

/// Shows the prompt and reads one edited line; nothing at end of input (Ctrl-D).
std::optional<std::string> read_terminal_line();

} // namespace nelmora
