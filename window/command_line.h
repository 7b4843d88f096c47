// SPDX-License-Identifier: GPL-3.0-or-later
// tarvexa's own command line: --help and --version answer and end, as every GNU program does,
// and an argument it does not know ends it with one line, before any window opens. Qt's own
// options (-platform, -style, ...) are Qt's, taken by the application object first.
#pragma once

#include <QStringList>
#include <optional>

namespace tarvexa {

/// Whether the arguments (argv, the program's name first) ask for help or the version, which
/// need no display: the caller then answers them without opening one.
bool asks_help_or_version(int argc, const char* const* argv);

/// Answers the arguments left after Qt took its own: the usage (--help, -h) or the name and
/// version (--version, -v) on standard output and status 0; one line naming an option or
/// argument tarvexa does not know on standard error and status 2; nothing when the window is to
/// open. Call once the application object and the translations exist.
std::optional<int> answer_command_line(const QStringList& arguments);

} // namespace tarvexa
