// SPDX-License-Identifier: GPL-3.0-or-later
// The first Ctrl+G of a fresh tarvexa window: the window is started as the program starts it,
// shown, left idle for a moment after its first frame as a user would before asking for the
// graph, and then timed from Ctrl+G to the graph window's first drawn frame. One measurement a
// process, since only the first opening pays for loading the graph; graph_open.sh repeats it.
// Usage: bench_graph_open [idle-ms]   (default 500)
#include "translation.h"
#include "widget.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int settle_ms = 300;

// Watches every paint in the program: the main window's first one starts the idle wait, the
// graph window's first one (its own or any child's) is the figure. A paint event arrives before
// the drawing, so the moment is taken when the event loop is back, after the whole frame has been
// drawn and flushed. The chart may lay itself out again after it first shows, so the last frame
// drawn within a settling time is given too.
class Probe : public QObject {
public:
    Probe(Widget& window, int idle_ms) : window_(window), idle_ms_(idle_ms) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        QWidget* top = static_cast<QWidget*>(watched)->window();
        if (top == &window_ && !main_seen_) {
            main_seen_ = true;
            QMetaObject::invokeMethod(
                this, [this] { QTimer::singleShot(idle_ms_, this, [this] { press(); }); },
                Qt::QueuedConnection);
        } else if (pressed_ && top->objectName() == QLatin1String("graphWindow")) {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    last_ = Clock::now();
                    if (first_ == Clock::time_point{}) {
                        first_ = last_;
                        QTimer::singleShot(settle_ms, this, [this] { report(); });
                    }
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    void press() {
        window_.activateWindow();
        if (!QTest::qWaitForWindowActive(&window_)) {
            std::fputs("bench_graph_open: the main window never became active\n", stderr);
            std::exit(1);
        }
        auto* field = window_.findChild<QLineEdit*>(QStringLiteral("lineEdit_abc"));
        pressed_ = true;
        start_ = Clock::now();
        QTest::keyClick(field, Qt::Key_G, Qt::ControlModifier);
        handled_ = Clock::now();
    }

    void report() {
        const auto ms = [this](Clock::time_point t) {
            return std::chrono::duration<double, std::milli>(t - start_).count();
        };
        const double frame = ms(first_);
        std::printf("%.2f %.2f %.2f %.2f\n", frame, frame / (1000.0 / 60), ms(handled_), ms(last_));
        std::fflush(stdout);
        QApplication::quit();
    }

    Widget& window_;
    int idle_ms_;
    bool main_seen_ = false;
    bool pressed_ = false;
    Clock::time_point start_;
    Clock::time_point first_; // the graph's first frame drawn
    Clock::time_point last_;  // and its last within the settling time
    Clock::time_point handled_;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int idle_ms = argc > 1 ? std::atoi(argv[1]) : 500;
    tarvexa::install_translations(app);
    Widget window;
    Probe probe(window, idle_ms);
    app.installEventFilter(&probe);
    QTimer::singleShot(20'000, &app, [] {
        std::fputs("bench_graph_open: the graph never showed\n", stderr);
        std::exit(1);
    });
    window.show();
    return QApplication::exec();
}
