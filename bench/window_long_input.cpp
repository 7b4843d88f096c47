// SPDX-License-Identifier: GPL-3.0-or-later
// What the window costs at its longest coefficient text: pasting it, editing it one key at a
// time, and calculating with the results drawn. Each step is timed from the user's action until
// the window has been repainted, on whatever platform QT_QPA_PLATFORM names (offscreen, or X
// under xvfb-run -a).
//     bench_window_long_input [runs]     (default 3; the median of the runs is shown)
#include "widget.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Case {
    const char* name;
    QString text;
    bool fractions;
};

QString digits(qsizetype n, QChar first = QLatin1Char('7')) {
    QString s(n, QLatin1Char('3'));
    s[0] = first;
    return s;
}

// Milliseconds from the action until the window has been drawn again.
double timed(Widget& window, const std::function<void()>& action) {
    QElapsedTimer clock;
    clock.start();
    action();
    window.repaint();
    QApplication::processEvents();
    return double(clock.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const qsizetype limit = Widget::max_abc_length;
    const qsizetype third = limit / 3 - 2;

    // Three coefficients that fill the field; a 10,000-digit a with b = 1 and c = 0, whose small
    // root -1/a puts as many digits in the root and factor boxes (the result boxes, not the
    // field, are what long texts cost most); and a paste twice as long as the field.
    const std::vector<Case> cases = {
        {"three coefficients, decimal", digits(third) + ' ' + digits(third) + ' ' + digits(third),
         false},
        {"three coefficients, fractions", digits(third) + ' ' + digits(third) + ' ' + digits(third),
         true},
        {"a of 10,000 digits, b = 1, c = 0, decimal", digits(10'000, QLatin1Char('1')) + " 1 0",
         false},
        {"a of 10,000 digits, b = 1, c = 0, fractions", digits(10'000, QLatin1Char('1')) + " 1 0",
         true},
        {"paste twice the field's length", digits(2 * limit), false},
    };

    Widget window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    auto* abc = window.findChild<QLineEdit*>(QStringLiteral("lineEdit_abc"));
    auto* frc = window.findChild<QCheckBox*>(QStringLiteral("checkBox_frc"));
    auto* calc = window.findChild<QPushButton*>(QStringLiteral("pushButton_calc"));
    std::printf("platform %s, field limit %lld characters, median of %d runs\n",
                qPrintable(QApplication::platformName()), static_cast<long long>(limit), runs);
    std::printf("%-40s %10s %10s %12s %10s\n", "case", "chars", "paste ms", "key edit ms",
                "calc ms");

    for (const Case& c : cases) {
        std::vector<double> paste, edit, calculate;
        for (int r = 0; r < runs; ++r) {
            abc->clear();
            frc->setChecked(c.fractions);
            abc->setFocus();
            QApplication::clipboard()->setText(c.text);
            paste.push_back(timed(window, [&] {
                QTest::keyClick(abc, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(abc, Qt::Key_V, Qt::ControlModifier);
            }));
            // One key typed in the middle and taken back, as a user correcting a digit.
            abc->setCursorPosition(int(abc->text().size() / 2));
            edit.push_back(timed(window,
                                 [&] {
                                     QTest::keyClick(abc, Qt::Key_Backspace);
                                     QTest::keyClick(abc, Qt::Key_3);
                                 }) /
                           2);
            calculate.push_back(timed(window, [&] { calc->click(); }));
        }
        std::printf("%-40s %10lld %10.0f %12.1f %10.0f\n", c.name,
                    static_cast<long long>(abc->text().size()), median(paste), median(edit),
                    median(calculate));
        std::fflush(stdout);
    }
    return 0;
}
