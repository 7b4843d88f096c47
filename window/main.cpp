// SPDX-License-Identifier: GPL-3.0-or-later
// tarvexa's entry: the command line goes whole to Qt, which takes the options it knows; the
// window speaks the user's language where it has a translation for it.
#include "application.h"
#include "memory_exhaustion.h"
#include "tarvexa_version.h"
#include "translation.h"
#include "widget.h"

int main(int argc, char* argv[]) {
    nelmora::exit_when_memory_runs_out("tarvexa");
    tarvexa::Application app(argc, argv);
    tarvexa::install_translations(app);
    Widget window;
    window.show();
    return QApplication::exec();
}
