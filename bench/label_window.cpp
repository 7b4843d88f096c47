// SPDX-License-Identifier: GPL-3.0-or-later
// A second yardstick: the bare window plus one label. Drawing any text starts the font system
// (fontconfig), a fixed cost that the bare window never pays; this shows how much of tarvexa's
// start-up that is.
#include "first_frame.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(705, 503);
    QLabel label(QStringLiteral("x"), &window);
    FirstFrame probe(&window);
    window.show();
    return QApplication::exec();
}
