// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the window, types the coefficients (1 -5 6 unless given) and the variable, ticks
// Fractions if asked, and presses Calculate as a user would, then saves the window's picture to
// FILE once the status line has the exact roots; with --graph, it then opens the graph with
// Ctrl+G and saves that to GRAPH.png too (at --graph-size WIDTHxHEIGHT if given), and with
// --working the working window with Ctrl+E, saved to WORKING.png, showing the method
// --working-method names (formula, factoring or completing-square), scrolled to its last lines
// with --working-end (an inequality's set). Run
// under a real X server (xvfb-run) so that real fonts are used; scripts/screenshot does this for
// the pictures in docs/.
#include "box_trust.h"
#include "status_line.h"
#include "translation.h"
#include "widget.h"
#include "working_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <algorithm>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments();
    QString graph_file;
    QString working_file;
    QString graph_size;
    QString method = QStringLiteral("formula");
    bool working_end = false;
    while (args.size() > 2 &&
           (args[1] == "--graph" || args[1] == "--working" || args[1] == "--graph-size" ||
            args[1] == "--working-method" || args[1] == "--working-end")) {
        if (args[1] == "--working-end") {
            working_end = true;
            args.remove(1);
            continue;
        }
        (args[1] == "--graph"            ? graph_file
         : args[1] == "--working"        ? working_file
         : args[1] == "--working-method" ? method
                                         : graph_size) = args[2];
        args.remove(1, 2);
    }
    const QStringList methods{"formula", "factoring", "completing-square"};
    if (args.size() < 2 || args.size() > 5 || (args.size() == 5 && args[4] != "fractions") ||
        !methods.contains(method)) {
        std::fputs("usage: tarvexa_screenshot [--graph GRAPH.png [--graph-size WxH]] "
                   "[--working WORKING.png [--working-method "
                   "formula|factoring|completing-square] [--working-end]] "
                   "FILE.png [COEFFICIENTS [VARIABLE [fractions]]]\n",
                   stderr);
        return 2;
    }
    tarvexa::install_translations(app); // LANG=uk_UA.UTF-8 pictures the Ukrainian window
    Widget window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    auto* abc = window.findChild<QLineEdit*>(QStringLiteral("lineEdit_abc"));
    abc->setFocus();
    const QString coefficients = args.size() > 2 ? args[2] : QStringLiteral("1 -5 6");
    // QTest types ASCII keys only; a text with "²" or "−" goes in as a paste would.
    const bool ascii = std::all_of(coefficients.begin(), coefficients.end(),
                                   [](QChar c) { return c.unicode() < 0x80; });
    if (ascii)
        QTest::keyClicks(abc, coefficients);
    else
        abc->insert(coefficients);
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
    // The exact roots on the status line are worked out off the GUI thread.
    auto* status = window.findChild<tarvexa::StatusLine*>(QStringLiteral("statusLine"));
    if (!status || !QTest::qWaitFor([status] { return !status->pending(); }, 30'000))
        return 1;
    // So are the marks of the digits that are not right, for long coefficients.
    auto* judge = window.findChild<tarvexa::BoxJudge*>(QStringLiteral("boxJudge"));
    if (!judge || !QTest::qWaitFor([judge] { return !judge->pending(); }, 30'000))
        return 1;
    QTest::qWait(200); // let the repaint after the click reach the screen
    if (!window.grab().save(args[1]))
        return 1;
    if (!graph_file.isEmpty()) {
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return 1;
        QTest::keyClick(abc, Qt::Key_G, Qt::ControlModifier);
        auto* graph = window.findChild<QWidget*>(QStringLiteral("graphWindow"));
        if (!graph || !QTest::qWaitForWindowExposed(graph))
            return 1;
        if (!graph_size.isEmpty()) {
            const QStringList wh = graph_size.split('x');
            graph->resize(wh.value(0).toInt(), wh.value(1).toInt());
        }
        QTest::qWait(300); // the chart lays itself out after the first show
        if (!graph->grab().save(graph_file))
            return 1;
    }
    if (!working_file.isEmpty()) {
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return 1;
        QTest::keyClick(abc, Qt::Key_E, Qt::ControlModifier);
        auto* working = window.findChild<tarvexa::WorkingWindow*>(QStringLiteral("workingWindow"));
        if (!working || !QTest::qWaitForWindowExposed(working))
            return 1;
        working->set_method(tarvexa::all_methods[methods.indexOf(method)]);
        if (working_end)
            for (QPlainTextEdit* view : working->findChildren<QPlainTextEdit*>())
                view->moveCursor(QTextCursor::End);
        QTest::qWait(200);
        if (!working->grab().save(working_file))
            return 1;
    }
    return 0;
}
