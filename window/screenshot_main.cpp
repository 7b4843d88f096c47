// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the window, types 1 -5 6 and presses Calculate as a user would, then saves the window's
// picture to the file named by the last argument. Run under a real X server (xvfb-run) so that
// real fonts are used; scripts/screenshot does this for docs/tarvexa.png.
#include "widget.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        std::fputs("usage: tarvexa_screenshot FILE.png\n", stderr);
        return 2;
    }
    Widget window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    auto* abc = window.findChild<QLineEdit*>(QStringLiteral("lineEdit_abc"));
    abc->setFocus();
    QTest::keyClicks(abc, QStringLiteral("1 -5 6"));
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("pushButton_calc")),
                      Qt::LeftButton);
    QTest::qWait(200); // let the repaint after the click reach the screen
    return window.grab().save(args.last()) ? 0 : 1;
}
