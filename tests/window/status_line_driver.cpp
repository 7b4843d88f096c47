// SPDX-License-Identifier: GPL-3.0-or-later
// Writes what the status line says after Calculate, for inequality_differential.py (in
// tests/solver) to read back: each line of standard input is put into the coefficient field of
// the real window, offscreen and in English, with Fractions unticked and the Variable field
// emptied first, as a fresh window has them, and Calculate pressed.
//
// In:  the field's text, one a line (UTF-8)
// Out: one line each: "status " and the status line's whole text, once it is settled.
#include "status_line.h"
#include "widget.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Widget window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    auto* field = window.findChild<QLineEdit*>(QStringLiteral("lineEdit_abc"));
    auto* var = window.findChild<QLineEdit*>(QStringLiteral("lineEdit_var"));
    auto* fractions = window.findChild<QCheckBox*>(QStringLiteral("checkBox_frc"));
    auto* calculate = window.findChild<QPushButton*>(QStringLiteral("pushButton_calc"));
    auto* status = window.findChild<tarvexa::StatusLine*>(QStringLiteral("statusLine"));
    if (!field || !var || !fractions || !calculate || !status)
        return 1;
    std::string line;
    while (std::getline(std::cin, line)) {
        field->setText(QString::fromStdString(line));
        var->clear();
        fractions->setChecked(false);
        QTest::mouseClick(calculate, Qt::LeftButton);
        // Woken by the line itself rather than polled, so that a pass costs what the window
        // spends on it.
        if (status->pending()) {
            QEventLoop loop;
            QObject::connect(status, &tarvexa::StatusLine::settled, &loop, &QEventLoop::quit);
            QTimer::singleShot(60'000, &loop, [&loop] { loop.exit(1); });
            if (loop.exec() != 0) {
                std::fputs("status_line_driver: the status line never settled\n", stderr);
                return 1;
            }
        }
        std::cout << "status " << status->text().toStdString() << '\n';
    }
    std::cout.flush();
    if (!std::cout) {
        std::perror("status_line_driver: write error");
        return 1;
    }
    return 0;
}
