// SPDX-License-Identifier: GPL-3.0-or-later
// tarvexa's window started as the program starts it, timed to its first drawn frame.
#include "first_frame.h"
#include "translation.h"
#include "widget.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    tarvexa::install_translations(app); // a Ukrainian locale loads both translators
    Widget window;
    FirstFrame probe(&window);
    window.show();
    return QApplication::exec();
}
