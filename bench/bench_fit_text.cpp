// SPDX-License-Identifier: GPL-3.0-or-later
// What fitting costs a pass of Calculate. Whole passes through the window with short answers
// (1 -5 6, all at 28 pt) and with the longest answers that still fit (wrapped fractions, a
// 30-digit coefficient, a long variable name), and one that scrolls; then the five result texts
// of the fractions pass set into the boxes by a bare setText, as before fitting, against
// show_fitted, and a number of 100,000 digits broken over lines, replaced and painted. Runs on
// the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "fit_text.h"
#include "widget.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTextBrowser>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include <array>

namespace {

// The window every benchmark works in, made by main() once QApplication is there and gone
// before it: a window that outlived QApplication would crash the program at its exit.
Widget* shown = nullptr;

Widget& window() {
    return *shown;
}

void pass(benchmark::State& state, const QString& abc, const QString& var, bool fractions) {
    Widget& w = window();
    w.findChild<QLineEdit*>("lineEdit_abc")->setText(abc);
    w.findChild<QLineEdit*>("lineEdit_var")->setText(var);
    w.findChild<QCheckBox*>("checkBox_frc")->setChecked(fractions);
    for (auto _ : state)
        w.btn_click();
}

const QString digits30 = "123456789012345678901234567890";

void short_answers(benchmark::State& state) {
    pass(state, "1 -5 6", "x", false);
}
void long_fractions(benchmark::State& state) {
    pass(state, "7 3 -2", "distance", true);
}
void long_decimals(benchmark::State& state) {
    pass(state, digits30 + " -" + digits30 + " 1", "distance", false);
}
void scrolling_fractions(benchmark::State& state) {
    pass(state, "5" + QString(200, '0') + " 0 -1", "x", true);
}

// The texts of 7 3 -2 in fractions, one per box.
const std::array<const char*, 5> boxes = {"textBrowser_d", "textBrowser_dsqrt", "textBrowser_x1",
                                          "textBrowser_x2", "textBrowser_multipliers"};
const std::array<QString, 5> long_texts = {
    "65", "161245154965971/20000000000000", "101245154965971/280000000000000",
    "-221245154965971/280000000000000",
    "7(distance - 101245154965971/280000000000000)(distance + 221245154965971/280000000000000)"};

template <class Set> void five_texts(benchmark::State& state, Set set) {
    Widget& w = window();
    std::array<QTextBrowser*, 5> shown{};
    for (std::size_t i = 0; i < boxes.size(); ++i)
        shown[i] = w.findChild<QTextBrowser*>(boxes[i]);
    for (auto _ : state)
        for (std::size_t i = 0; i < boxes.size(); ++i)
            set(shown[i], long_texts[i]);
}
void bare_set_text(benchmark::State& state) {
    five_texts(state, [](QTextBrowser* box, const QString& text) { box->setText(text); });
}
void fitted(benchmark::State& state) {
    five_texts(state,
               [](QTextBrowser* box, const QString& text) { tarvexa::show_fitted(box, text); });
}

// A number of 100,000 digits, as a coefficient of that length makes D: it scrolls, broken
// inside its digits on every line, each with its mark. Laid out too, as showing it would.
void huge_number(benchmark::State& state) {
    auto* box = window().findChild<QTextBrowser*>("textBrowser_d");
    QString digits(100'000, QLatin1Char('7'));
    for (auto _ : state) {
        tarvexa::show_fitted(box, digits);
        if (state.range(0))
            benchmark::DoNotOptimize(box->document()->size());
    }
}

// The number replaced by an empty box and set again, as a pass after it does: the old text goes
// before the box takes the form's size again, never laid out anew in it.
void huge_number_replaced(benchmark::State& state) {
    auto* box = window().findChild<QTextBrowser*>("textBrowser_d");
    QString digits(100'000, QLatin1Char('7'));
    for (auto _ : state) {
        tarvexa::show_fitted(box, digits);
        tarvexa::show_fitted(box, QString());
    }
}

// The number painted: only the lines in sight are looked at for their continuation marks.
void huge_number_painted(benchmark::State& state) {
    auto* box = window().findChild<QTextBrowser*>("textBrowser_d");
    tarvexa::show_fitted(box, QString(100'000, QLatin1Char('7')));
    for (auto _ : state)
        box->viewport()->repaint();
}

// The same number set bare, broken anywhere at the smallest size with no plan and no marks:
// what the layout alone costs.
void huge_number_bare(benchmark::State& state) {
    auto* box = window().findChild<QTextBrowser*>("textBrowser_d");
    QString digits(100'000, QLatin1Char('7'));
    QFont font = box->font();
    font.setPointSizeF(tarvexa::min_points);
    box->document()->setDefaultFont(font);
    box->setWordWrapMode(QTextOption::WrapAnywhere);
    for (auto _ : state) {
        box->setText(digits);
        benchmark::DoNotOptimize(box->document()->size());
    }
}

} // namespace

BENCHMARK(short_answers)->Unit(benchmark::kMicrosecond);
BENCHMARK(long_fractions)->Unit(benchmark::kMicrosecond);
BENCHMARK(long_decimals)->Unit(benchmark::kMicrosecond);
BENCHMARK(scrolling_fractions)->Unit(benchmark::kMicrosecond);
BENCHMARK(bare_set_text)->Unit(benchmark::kMicrosecond);
BENCHMARK(fitted)->Unit(benchmark::kMicrosecond);
BENCHMARK(huge_number)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);
BENCHMARK(huge_number_replaced)->Unit(benchmark::kMillisecond);
BENCHMARK(huge_number_painted)->Unit(benchmark::kMillisecond);
BENCHMARK(huge_number_bare)->Unit(benchmark::kMillisecond);

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Widget w;
    w.show();
    QApplication::processEvents();
    shown = &w;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
