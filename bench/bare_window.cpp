// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for tarvexa's start-up: an empty QWidget of the same size, shown the same way.
#include "first_frame.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(705, 503);
    FirstFrame probe(&window);
    window.show();
    return QApplication::exec();
}
