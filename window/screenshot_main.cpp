// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the window, types the coefficients (1 -5 6 unless given) and the variable, ticks
// Fractions if asked, and presses Calculate as a user would, then saves the window's picture to
// FILE. Run under a real X server (xvfb-run) so that real fonts are used; scripts/screenshot does
// this for the pictures in docs/.
#include "widget.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2 || args.size() > 5 || (args.size() == 5 && args[4] != "fractions")) {
        std::fputs("usage: tarvexa_screenshot FILE.png [COEFFICIENTS [VARIABLE [fractions]]]\n",
                   stderr);
        return 2;
    }
    Widget window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    auto* abc = window.findChild<QLineEdit*>(QStringLiteral("lineEdit_abc"));
    abc->setFocus();
    QTest::keyClicks(abc, args.size() > 2 ? args[2] : QStringLiteral("1 -5 6"));
    if (args.size() > 3) {
        auto* var = window.findChild<QLineEdit*>(QStringLiteral("lineEdit_var"));
        var->selectAll();
        QTest::keyClicks(var, args[3]);
    }
    if (args.size() > 4)
        QTest::mouseClick(window.findChild<QCheckBox*>(QStringLiteral("checkBox_frc")),
                          Qt::LeftButton, {}, QPoint(8, 20));
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("pushButton_calc")),
                      Qt::LeftButton);
    QTest::qWait(200); // let the repaint after the click reach the screen
    return window.grab().save(args[1]) ? 0 : 1;
}
