// SPDX-License-Identifier: GPL-3.0-or-later
// The graph module loaded ahead of need: not before the main window's first frame, by itself in
// the idle moment after it, and a Ctrl+G that comes sooner still opens the one graph window. A
// missing module stays silent until the graph is asked for, then fails as it always has. The
// first test function runs while the process has not loaded the module yet; ctest also runs the
// Ctrl+G during the load alone, in a process of its own, for the same reason.
#include "widget.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <memory>
#include <string>

namespace {

const char module_name[] = "tarvexa_graph.so";
// Long enough for the load ahead of need to have run on a busy machine.
constexpr int idle_ms = 1000;

// What the program itself wrote to standard error, without the offscreen platform's notes that
// it cannot raise a window or pass on size hints.
QString ours(const QString& text) {
    QStringList lines = text.split('\n');
    lines.removeIf([](const QString& l) { return l.startsWith("This plugin does not support"); });
    return lines.join('\n');
}

bool module_mapped() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(module_name) != std::string::npos)
            return true;
    return false;
}

QList<QWidget*> graph_windows(Widget& window) {
    return window.findChildren<QWidget*>(QStringLiteral("graphWindow"));
}

// The action behind Ctrl+G, triggered as the shortcut triggers it: a window that has not been
// drawn yet is not active, so a key press could not reach it.
void ctrl_g(Widget& window) {
    for (QAction* action : window.actions())
        if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_G)) {
            action->trigger();
            return;
        }
    QFAIL("no action has the shortcut Ctrl+G");
}

// Waits out the idle moment after the first frame, noting and closing any dialog that opened.
bool idle_without_dialogs() {
    bool dialog = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&dialog] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            dialog = true;
            modal->close(); // for the test to go on and fail
        }
    });
    watch.start(10);
    QTest::qWait(idle_ms);
    return !dialog && !QApplication::activeModalWidget();
}

} // namespace

class GraphPreloadTest : public QObject {
    Q_OBJECT

private slots:
    void loaded_after_the_first_frame();
    void ctrl_g_before_the_first_frame();
    void ctrl_g_as_the_module_loads();
    void missing_module_silent_until_asked();
};

void GraphPreloadTest::loaded_after_the_first_frame() {
    const bool cold = !module_mapped();
    StderrCapture capture;
    auto window = std::make_unique<Widget>();
    window->show();
    // Start-up never waits on the module.
    QVERIFY(graph_windows(*window).isEmpty());
    if (cold)
        QVERIFY(!module_mapped());
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTRY_COMPARE_WITH_TIMEOUT(graph_windows(*window).size(), 1, 10'000);
    QVERIFY(idle_without_dialogs());
    QVERIFY(module_mapped());
    // Made, but nothing shown until the user asks.
    const QList<QWidget*> graphs = graph_windows(*window);
    QCOMPARE(graphs.size(), 1);
    QVERIFY(!graphs[0]->isVisible());
    QCOMPARE(ours(capture.text()), QString());
    // The graph made ahead of need is the one Ctrl+G opens.
    ctrl_g(*window);
    QVERIFY(graphs[0]->isVisible());
    QCOMPARE(graph_windows(*window), graphs);
    if (!cold)
        QWARN("the module was already loaded, so its loading after the first frame went unseen");
}

void GraphPreloadTest::ctrl_g_before_the_first_frame() {
    StderrCapture capture;
    auto window = std::make_unique<Widget>();
    window->show();
    ctrl_g(*window);
    QCOMPARE(graph_windows(*window).size(), 1);
    QWidget* graph = graph_windows(*window)[0];
    QVERIFY(QTest::qWaitForWindowExposed(graph));
    // The load ahead of need, after the first frame, finds the graph open and makes no other.
    QVERIFY(idle_without_dialogs());
    QCOMPARE(graph_windows(*window), QList<QWidget*>{graph});
    QVERIFY(graph->isVisible());
    QCOMPARE(ours(capture.text()), QString());
}

void GraphPreloadTest::ctrl_g_as_the_module_loads() {
    StderrCapture capture;
    auto window = std::make_unique<Widget>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // In a fresh process the module's first pages appear while its load is still under way; the
    // key comes then, or at once when the module was loaded before.
    QDeadlineTimer deadline(idle_ms);
    while (!module_mapped() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    ctrl_g(*window);
    QCOMPARE(graph_windows(*window).size(), 1);
    QWidget* graph = graph_windows(*window)[0];
    QVERIFY(QTest::qWaitForWindowExposed(graph));
    QVERIFY(idle_without_dialogs());
    QCOMPARE(graph_windows(*window), QList<QWidget*>{graph});
    QCOMPARE(ours(capture.text()), QString());
}

// Runs in a copy of this program in a directory without the module, which it tells by the
// variable set here; in place, it makes that copy and checks how it ends.
void GraphPreloadTest::missing_module_silent_until_asked() {
    if (qEnvironmentVariableIsSet("TARVEXA_TEST_NO_MODULE")) {
        const QString dir = QCoreApplication::applicationDirPath();
        QVERIFY(!QFile::exists(dir + '/' + module_name));
        StderrCapture quiet;
        auto window = std::make_unique<Widget>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(idle_without_dialogs());
        QVERIFY(graph_windows(*window).isEmpty());
        QCOMPARE(ours(quiet.text()), QString());
        // Asked for, the graph fails as it always has: one line on standard error and a
        // warning over the main window, each time.
        for (int attempt = 0; attempt < 2; ++attempt) {
            QString title, text;
            QTimer answer;
            QObject::connect(&answer, &QTimer::timeout, [&answer, &title, &text] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    return;
                answer.stop();
                title = box->windowTitle();
                text = box->text();
                box->accept();
            });
            answer.start(10);
            StderrCapture capture;
            ctrl_g(*window);
            const QString said = ours(capture.text());
            QCOMPARE(title, QStringLiteral("Graph"));
            QVERIFY2(text.startsWith("The graph cannot be opened: ") && text.contains(module_name),
                     qPrintable(text));
            QCOMPARE(said, "tarvexa: cannot open the graph: " + text.mid(28) + '\n');
            QVERIFY(graph_windows(*window).isEmpty());
        }
        return;
    }
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("graph_preload_test"));
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARVEXA_TEST_NO_MODULE"), QStringLiteral("1"));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(copy, {QStringLiteral("missing_module_silent_until_asked")});
    QVERIFY(run.waitForFinished(60'000));
    const QByteArray out = run.readAll();
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, out.constData());
}

QTEST_MAIN(GraphPreloadTest)
#include "graph_preload_test.moc"
