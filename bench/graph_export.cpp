// SPDX-License-Identifier: GPL-3.0-or-later
// The graph's exports timed, each from the request to the bytes in memory or on disk: a PNG at
// the screen's size and at three times it, an SVG drawing, a PDF page of A5, the clipboard's
// image and drawing together, and the pgfplots code. The window is 640×480, as the graph opens;
// a repaint of it on screen, measured in the same run, is the floor beside them.
// Usage: bench_graph_export [runs]   (default 20; QT_QPA_PLATFORM as set, else offscreen)
#include "graph_export.h"
#include "graph_window.h"

#include <QApplication>
#include <QChartView>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Equation {
    const char* name;
    const char *a, *b, *c;
};

const Equation equations[] = {
    {"x^2 - 5x + 6", "1", "-5", "6"},
    {"roots of fraction coefficients", "1/3", "-1/2", "1/7"},
};

double median_ms(int runs, const std::function<void()>& work) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        work();
        ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 20;
    QTemporaryDir dir;
    std::printf("graph exports from a 640x480 window on %s, median of %d runs\n",
                qPrintable(QGuiApplication::platformName()), runs);
    for (const Equation& e : equations) {
        tarvexa::GraphWindow graph(nullptr);
        graph.resize(640, 480);
        graph.show();
        if (!QTest::qWaitForWindowExposed(&graph))
            return 1;
        mpq_class a(e.a), b(e.b), c(e.c);
        a.canonicalize();
        b.canonicalize();
        c.canonicalize();
        graph.show_parabola({a, b, c, "x"});
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QWidget* plot = graph.findChild<QChartView*>(QStringLiteral("graph"))->viewport();
        const QSize screen = graph.picture_size();
        const double floor = median_ms(runs, [&] { plot->repaint(); });
        std::printf("%s\n", e.name);
        const auto row = [&](const char* what, const std::function<void()>& work) {
            const double ms = median_ms(runs, work);
            std::printf("  %-28s %8.2f ms  %6.1f x repaint\n", what, ms, ms / floor);
        };
        std::printf("  %-28s %8.2f ms\n", "repaint on screen", floor);
        QString error;
        row("PNG, screen's size", [&] {
            tarvexa::write_picture(
                graph, {tarvexa::PictureFormat::png, screen, {}, dir.filePath("graph.png")},
                &error);
        });
        row("PNG, three times the size", [&] {
            tarvexa::write_picture(
                graph, {tarvexa::PictureFormat::png, screen * 3, {}, dir.filePath("graph.png")},
                &error);
        });
        row("SVG", [&] {
            tarvexa::write_picture(
                graph, {tarvexa::PictureFormat::svg, screen, {}, dir.filePath("graph.svg")},
                &error);
        });
        row("PDF, A5 landscape", [&] {
            tarvexa::write_picture(
                graph, {tarvexa::PictureFormat::pdf, {}, {210, 148}, dir.filePath("graph.pdf")},
                &error);
        });
        row("clipboard image and SVG",
            [&] { std::unique_ptr<QMimeData> mime(tarvexa::picture_mime(graph)); });
        row("pgfplots code", [&] { (void)graph.pgfplots(); });
        if (!error.isEmpty())
            std::printf("  an export failed: %s\n", qPrintable(error));
    }
    return 0;
}
