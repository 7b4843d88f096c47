// SPDX-License-Identifier: GPL-3.0-or-later
// Zoom and pan in the graph window at 640×480, timed from the event to the painted frame: a
// wheel notch at the pointer, + and − from the keyboard, a drag by a few pixels, an arrow key and
// a trace step, each followed by what the event loop does after it (the ticks fitted to the new
// plot, the point under the pointer kept there) and a synchronous repaint of the plot. Each figure
// is set against one 60 Hz frame (16.7 ms) and against a repaint of the unchanged graph measured
// in the same run, the floor any frame costs. Hard cases are roots 1E-12 apart, heights beyond a
// double's range, and a view zoomed out until the curve is a spike.
// Usage: bench_graph_zoom [steps]   (default 200 of each; QT_QPA_PLATFORM as set, else offscreen)
#include "graph_window.h"

#include <QApplication>
#include <QChartView>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double frame_ms = 1000.0 / 60;

struct Equation {
    const char* name;
    std::string a, b, c;
    int zoom_out = 0; // wheel notches out before timing
};

std::string digits(const char* lead, std::size_t zeros) {
    return lead + std::string(zeros, '0');
}

const Equation equations[] = {
    {"x^2 - 5x + 6", "1", "-5", "6"},
    {"roots 1E-12 apart", digits("1", 12), "-1", "0"},
    {"heights of 1E+400", digits("1", 400), digits("2", 400), digits("1", 400)},
    {"zoomed out to a spike", "1", "-3", "1", 40},
};

struct Figures {
    double median, p95, worst;
};

Figures figures_of(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const auto at = [&ms](double share) {
        return ms[std::min(ms.size() - 1, static_cast<std::size_t>(share * (ms.size() - 1)))];
    };
    return {at(0.5), at(0.95), ms.back()};
}

class Bench {
public:
    explicit Bench(const Equation& e) : graph_(nullptr) {
        graph_.resize(640, 480);
        graph_.show();
        if (!QTest::qWaitForWindowExposed(&graph_))
            std::exit(1);
        graph_.activateWindow();
        mpq_class a(e.a), b(e.b), c(e.c);
        graph_.show_parabola({a, b, c, "x"});
        view_ = graph_.findChild<QChartView*>(QStringLiteral("graph"));
        view_->setFocus();
        settle();
        for (int i = 0; i < e.zoom_out; ++i)
            wheel(-1);
        settle();
    }

    // One step: the event, what the event loop does after it, and the painted frame.
    double time(const std::function<void()>& event) {
        QElapsedTimer clock;
        clock.start();
        event();
        QCoreApplication::processEvents();
        view_->viewport()->repaint();
        return static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }

    void wheel(int notches) {
        const QPointF at(view_->width() * 0.4, view_->height() * 0.55);
        QWheelEvent e(at, view_->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view_->viewport(), &e);
    }

    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, k, modifiers);
        QApplication::sendEvent(view_, &press);
        QKeyEvent release(QEvent::KeyRelease, k, modifiers);
        QApplication::sendEvent(view_, &release);
    }

    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, view_->viewport()->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(view_->viewport(), &e);
    }

    QWidget& window() { return graph_; }

private:
    void settle() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    tarvexa::GraphWindow graph_;
    QChartView* view_ = nullptr;
};

void row(const char* what, const Figures& f, double floor) {
    std::printf("  %-24s %7.2f %7.2f %7.2f ms  %5.2f frame  %5.1f x repaint\n", what, f.median,
                f.p95, f.worst, f.median / frame_ms, f.median / floor);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int steps = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;
    std::printf("graph window 640x480 on %s: median, 95th percentile and worst of %d steps, from "
                "the event to the painted frame;\nagainst one 60 Hz frame (%.1f ms) and a repaint "
                "of the unchanged graph in the same run\n",
                qPrintable(QGuiApplication::platformName()), steps, frame_ms);
    double worst_share = 0;
    for (const Equation& e : equations) {
        Bench bench(e);
        std::vector<double> floor, wheel, keys, drag, arrows, trace;
        for (int i = 0; i < steps; ++i) {
            floor.push_back(bench.time([] {}));
            // In and out in turn, so that the view stays where the equation put it.
            wheel.push_back(bench.time([&] { bench.wheel(i % 2 ? -1 : 1); }));
            keys.push_back(bench.time([&] { bench.key(i % 2 ? Qt::Key_Minus : Qt::Key_Plus); }));
            arrows.push_back(bench.time([&] { bench.key(i % 2 ? Qt::Key_Left : Qt::Key_Right); }));
        }
        const QPointF start(300, 240);
        bench.mouse(QEvent::MouseButtonPress, start, Qt::LeftButton);
        for (int i = 0; i < steps; ++i)
            drag.push_back(bench.time([&] {
                bench.mouse(QEvent::MouseMove, start + QPointF(i % 2 ? 0 : 6, i % 2 ? 0 : 4),
                            Qt::LeftButton);
            }));
        bench.mouse(QEvent::MouseButtonRelease, start, Qt::NoButton);
        bench.key(Qt::Key_T);
        for (int i = 0; i < steps; ++i)
            trace.push_back(
                bench.time([&] { bench.key(i % 8 < 4 ? Qt::Key_Right : Qt::Key_Left); }));
        const Figures f = figures_of(floor);
        std::printf("%s\n", e.name);
        row("repaint alone", f, f.median);
        for (const auto& [what, ms] :
             {std::pair{"wheel zoom", &wheel}, std::pair{"+ and - keys", &keys},
              std::pair{"drag by 7 px", &drag}, std::pair{"arrow key pan", &arrows},
              std::pair{"trace step", &trace}}) {
            const Figures g = figures_of(*ms);
            row(what, g, f.median);
            worst_share = std::max(worst_share, g.p95 / frame_ms);
        }
    }
    std::printf("the slowest 95th percentile is %.2f of a 60 Hz frame\n", worst_share);
    return 0;
}
