// SPDX-License-Identifier: GPL-3.0-or-later
// What the working window costs a pass of Calculate while it is open: the whole pass through the
// main window with the working built, set and painted, for 1 -3 1, for 100-digit coefficients
// and for a coefficient field of the full 100,000 characters; then the working's text and LaTeX
// alone for the longest field. Runs on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise.
#include "working_window.h"
#include "widget.h"
#include "working_text.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

Widget& window() {
    static const std::unique_ptr<Widget> shown = [] {
        auto w = std::make_unique<Widget>();
        w->show();
        for (QAction* a : w->actions())
            if (a->text() == QStringLiteral("Working"))
                a->trigger();
        QApplication::processEvents();
        return w;
    }();
    return *shown;
}

// Three coefficients of `digits` random digits each, with signs that give two real roots.
QString coefficients(int digits) {
    QRandomGenerator random(19);
    auto number = [&] {
        QString s(1, QChar('1' + random.bounded(9)));
        for (int i = 1; i < digits; ++i)
            s += QChar('0' + random.bounded(10));
        return s;
    };
    return number() + ' ' + number() + " -" + number();
}

// The longest field the window accepts: three coefficients and two blanks.
const int field_digits = (Widget::max_abc_length - 3) / 3;

void pass(benchmark::State& state, const QString& abc) {
    Widget& w = window();
    w.findChild<QLineEdit*>("lineEdit_abc")->setText(abc);
    w.findChild<QCheckBox*>("checkBox_frc")->setChecked(false);
    auto* working = w.findChild<QWidget*>("workingWindow");
    for (auto _ : state) {
        w.btn_click();
        working->repaint();
    }
}

void working_1_m3_1(benchmark::State& state) {
    pass(state, "1 -3 1");
}
void working_100_digits(benchmark::State& state) {
    pass(state, coefficients(100));
}
void working_full_field(benchmark::State& state) {
    pass(state, coefficients(field_digits));
}

// The same pass with the working window closed, to tell its share.
void closed_full_field(benchmark::State& state) {
    Widget& w = window();
    auto* working = w.findChild<QWidget*>("workingWindow");
    working->hide();
    w.findChild<QLineEdit*>("lineEdit_abc")->setText(coefficients(field_digits));
    for (auto _ : state)
        w.btn_click();
    working->show();
}

void texts_full_field(benchmark::State& state) {
    const QStringList abc = coefficients(field_digits).split(' ');
    const tarvexa::WorkingInput in{mpz_class(abc[0].toStdString()),
                                   mpz_class(abc[1].toStdString()),
                                   mpz_class(abc[2].toStdString()),
                                   QStringLiteral("x"),
                                   {},
                                   {}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(tarvexa::working_text(in));
        benchmark::DoNotOptimize(tarvexa::working_latex(in));
    }
}

} // namespace

BENCHMARK(working_1_m3_1)->Unit(benchmark::kMillisecond);
BENCHMARK(working_100_digits)->Unit(benchmark::kMillisecond);
BENCHMARK(working_full_field)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(closed_full_field)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(texts_full_field)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
