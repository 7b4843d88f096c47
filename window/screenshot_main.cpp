// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the window, types 1 -5 6 and presses Calculate as a user would, saves the window's
// picture to the first file, then opens the graph with Ctrl+G and saves its picture to the
// second. Run under a real X server (xvfb-run) so that real fonts are used; scripts/screenshot
// does this for docs/tarvexa.png and docs/tarvexa-graph.png.
#include "widget.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 3) {
        std::fputs("usage: tarvexa_screenshot WINDOW.png GRAPH.png\n", stderr);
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
    if (!window.grab().save(args.at(args.size() - 2)))
        return 1;

    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return 3;
    QTest::keyClick(abc, Qt::Key_G, Qt::ControlModifier);
    auto* graph = window.findChild<QWidget*>(QStringLiteral("graphWindow"));
    if (!graph)
        return 4;
    if (!QTest::qWaitForWindowExposed(graph))
        return 5;
    QTest::qWait(300);
    return graph->grab().save(args.last()) ? 0 : 1;
}
