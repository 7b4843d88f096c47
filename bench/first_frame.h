// SPDX-License-Identifier: GPL-3.0-or-later
// Marks the moment a window's first frame has been drawn, and the process's resident memory at
// that moment, so that two programs' start-up can be compared on the same footing.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

// Prints "<wall-clock seconds> <VmRSS kB>" once the first frame of the window is on the screen,
// then ends the event loop. The caller subtracts its own launch time.
class FirstFrame : public QObject {
public:
    explicit FirstFrame(QWidget* window) { window->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // The paint event arrives before the drawing: report when the event loop is back,
            // after the whole frame, children included, has been drawn and flushed.
            QMetaObject::invokeMethod(
                this, [this] { report(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void report() {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::ifstream status("/proc/self/status");
        long rss_kb = -1;
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmRSS:", 0) == 0)
                rss_kb = std::stol(line.substr(6));
        std::printf("%lld.%06ld %ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec / 1000,
                    rss_kb);
        std::fflush(stdout);
        QApplication::quit();
    }

    bool seen_ = false;
};
