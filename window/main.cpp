// SPDX-License-Identifier: GPL-3.0-or-later
// tarvexa's entry: the command line goes whole to Qt, which takes the options it knows, then to
// tarvexa's own (--help, --version); the window speaks the user's language where it has a
// translation for it.
#include "application.h"
#include "command_line.h"
#include "memory_exhaustion.h"
#include "tarvexa_version.h"
#include "translation.h"
#include "widget.h"

#include <QCoreApplication>
#include <optional>

namespace {

// --help and --version need no display, so they are answered without opening one: a terminal
// without a desktop gets them too.
int answer_without_display(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    tarvexa::install_translations(app);
    return tarvexa::answer_command_line(QCoreApplication::arguments()).value_or(0);
}

} // namespace

int main(int argc, char* argv[]) {
    nelmora::exit_when_memory_runs_out("tarvexa");
    if (tarvexa::asks_help_or_version(argc, argv))
        return answer_without_display(argc, argv);
    tarvexa::Application app(argc, argv);
    tarvexa::install_translations(app);
    if (const std::optional<int> status = tarvexa::answer_command_line(QApplication::arguments()))
        return *status;
    Widget window;
    window.show();
    return QApplication::exec();
}
