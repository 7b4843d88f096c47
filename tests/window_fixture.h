// SPDX-License-Identifier: GPL-3.0-or-later
// What the window's and the graph's Qt tests share: a shown window, widgets found by their object
// names as the form names them, and a pass of Calculate made as a user makes it.
#pragma once

#include "box_trust.h"
#include "status_line.h"
#include "widget.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QtGlobal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>

/// The child of `parent` named `name`; a missing one ends the test run, since every check
/// after it would only repeat that.
template <class T> T* child(QObject& parent, const QString& name) {
    T* found = parent.findChild<T*>(name);
    if (!found)
        qFatal("no child %s", qPrintable(name));
    return found;
}

/// A new main window, shown and exposed, as each test function starts with.
inline std::unique_ptr<Widget> open_window() {
    auto window = std::make_unique<Widget>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("the window was never exposed");
    return window;
}

/// Captures what is written to file descriptor 2 while it lives, as the terminal would see it.
class StderrCapture {
public:
    StderrCapture() : file_(std::tmpfile()), saved_(dup(2)) {
        std::cerr.flush();
        std::fflush(stderr);
        dup2(fileno(file_), 2);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;
    ~StderrCapture() {
        restore();
        std::fclose(file_);
    }

    QString text() {
        restore();
        std::rewind(file_);
        std::string out;
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, file_)) > 0;)
            out.append(buf, n);
        return QString::fromStdString(out);
    }

private:
    void restore() {
        if (saved_ < 0)
            return;
        std::cerr.flush();
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        saved_ = -1;
    }
    std::FILE* file_;
    int saved_;
};

/// Replaces the field's text key by key, as typing does.
inline void retype(QLineEdit* field, const QString& text) {
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    // keyClicks knows Latin-1 keys only; other characters arrive as a key event's text, as an
    // input method delivers them.
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(field, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

/// Waits until the status line holds the last pass's exact roots, which are worked out off the
/// GUI thread; a status line that never settles ends the test run.
inline void settle(Widget& window) {
    auto* status = child<tarvexa::StatusLine>(window, "statusLine");
    if (!QTest::qWaitFor([status] { return !status->pending(); }, 20'000))
        qFatal("the status line never settled");
    auto* judge = child<tarvexa::BoxJudge>(window, "boxJudge");
    if (!QTest::qWaitFor([judge] { return !judge->pending(); }, 20'000))
        qFatal("the result boxes were never judged");
}

/// One pass as a user makes it: coefficients, variable, the Fractions box, then Calculate, and
/// the status line settled. Returns what the pass wrote to standard error.
inline QString calculate(Widget& window, const QString& abc, const QString& var, bool fractions) {
    retype(child<QLineEdit>(window, "lineEdit_abc"), abc);
    retype(child<QLineEdit>(window, "lineEdit_var"), var);
    auto* box = child<QCheckBox>(window, "checkBox_frc");
    if (box->isChecked() != fractions)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    if (box->isChecked() != fractions)
        qFatal("the Fractions box did not toggle");
    StderrCapture capture;
    QTest::mouseClick(child<QPushButton>(window, "pushButton_calc"), Qt::LeftButton);
    settle(window);
    return capture.text();
}

/// Right-clicks the main window's background, where no child widget lies, and picks the entry
/// at `index` (from 0) from inside the menu's own event loop, as a user would. Returns the
/// entries the menu offered: empty when no menu opened or a child covers the spot.
inline QStringList pick_from_background_menu(QWidget& window, int index) {
    const QPoint background(8, 480);
    if (window.childAt(background))
        return {};
    QStringList offered;
    QTimer::singleShot(0, &window, [&offered, index] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* a : menu->actions())
            offered << a->text();
        for (int i = 0; i <= index; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, background);
    return offered;
}
