// SPDX-License-Identifier: GPL-3.0-or-later
// tarvexa's entry: the command line goes whole to Qt, which takes the options it knows.
#include "gmp_memory.h"
#include "widget.h"

#include <QApplication>
#include <string_view>

[[maybe_unused]] constexpr std::string_view VERSION = "1.1";

int main(int argc, char* argv[]) {
    nelmora::exit_when_gmp_memory_runs_out("tarvexa");
    QApplication app(argc, argv);
    Widget window;
    window.show();
    return QApplication::exec();
}
