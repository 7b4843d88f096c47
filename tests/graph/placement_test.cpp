// SPDX-License-Identifier: GPL-3.0-or-later
// The three windows on a screen of a given size and scale, as the test's environment sets it
// (the offscreen platform's screen, QT_SCALE_FACTOR): the graph and the working open clear of
// the main window and of each other wherever the screen has room for them, never over the main
// window where another of its windows can take them, and the main window goes back where it
// stood once they are closed. ROOM says whether the screen holds all three: "all" or "two".
#include "window_fixture.h"

#include <QScreen>
#include <QTest>

namespace {

QWidget* secondary(Widget& window, const char* name) {
    return window.findChild<QWidget*>(QString::fromLatin1(name));
}

void press(Widget& window, Qt::Key key) {
    window.activateWindow();
    QTest::keyClick(&window, key, Qt::ControlModifier);
}

} // namespace

class PlacementTest : public QObject {
    Q_OBJECT

private slots:
    void windows_clear_of_each_other();
};

void PlacementTest::windows_clear_of_each_other() {
    auto window = open_window();
    const QRect screen = window->screen()->availableGeometry();
    // Centred, as a desktop opens it: the graph then needs the main window to make room on a
    // narrow screen.
    const QRect start = window->frameGeometry();
    window->move(screen.center() - QPoint(start.width() / 2, start.height() / 2));
    QTRY_VERIFY(window->frameGeometry().center() != start.center() ||
                start.center() == screen.center());
    const QPoint home = window->pos();
    calculate(*window, "1 -3 1", "x", false);

    press(*window, Qt::Key_G);
    QTRY_VERIFY(secondary(*window, "graphWindow") &&
                secondary(*window, "graphWindow")->isVisible());
    QWidget* graph = secondary(*window, "graphWindow");
    press(*window, Qt::Key_E);
    QTRY_VERIFY(secondary(*window, "workingWindow") &&
                secondary(*window, "workingWindow")->isVisible());
    QWidget* working = secondary(*window, "workingWindow");
    QTest::qWait(50);

    const QRect main_frame = window->frameGeometry();
    const QRect g = graph->frameGeometry(), w = working->frameGeometry();
    const QString where =
        QString("screen %1x%2, main %3, graph %4, working %5")
            .arg(screen.width())
            .arg(screen.height())
            .arg(QString("%1,%2 %3x%4")
                     .arg(main_frame.x())
                     .arg(main_frame.y())
                     .arg(main_frame.width())
                     .arg(main_frame.height()),
                 QString("%1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()),
                 QString("%1,%2 %3x%4").arg(w.x()).arg(w.y()).arg(w.width()).arg(w.height()));
    const QString room = qEnvironmentVariable("ROOM");
    QVERIFY2(screen.contains(g) && screen.contains(w), qPrintable(where));
    if (room == "all") {
        // Side by side or stacked, none over another.
        QVERIFY2(screen.contains(main_frame), qPrintable(where));
        QVERIFY2(!g.intersects(main_frame) && !w.intersects(main_frame), qPrintable(where));
        QVERIFY2(!g.intersects(w), qPrintable(where));
    } else if (room == "two") {
        // Room beside the main window for one: the working over the graph, not over the main.
        QVERIFY2(!g.intersects(main_frame) && !w.intersects(main_frame), qPrintable(where));
        QVERIFY2(g == w, qPrintable(where));
    } else {
        // No room beside it even for one: at the screen's edge on the side with the most room,
        // covering as little of the main window as that allows, the working over the graph.
        QVERIFY2(g == w, qPrintable(where));
        const bool right =
            main_frame.center().x() - screen.left() < screen.right() - main_frame.center().x();
        QVERIFY2(right ? g.right() == screen.right() : g.left() == screen.left(),
                 qPrintable(where));
    }

    // Closed, both of them, the main window stands where it stood before (to the pixel that
    // rounding at a scale of 2 leaves).
    graph->close();
    working->close();
    QTRY_VERIFY2((window->pos() - home).manhattanLength() <= 2,
                 qPrintable(QString("%1,%2 for %3,%4")
                                .arg(window->pos().x())
                                .arg(window->pos().y())
                                .arg(home.x())
                                .arg(home.y())));
}

QTEST_MAIN(PlacementTest)
#include "placement_test.moc"
