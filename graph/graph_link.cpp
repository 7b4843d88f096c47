// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the graph module and keeping the graph in step with the main window.
#include "graph_link.h"

#include "graph_view.h"
#include "memory_exhaustion.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QLibrary>
#include <QMessageBox>
#include <QObject>
#include <QPromise>
#include <QScreen>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <exception>
#include <iostream>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

namespace tarvexa {

namespace {

// Where the module lies relative to the program: under the library directory once installed,
// beside it in the build tree (TARVEXA_GRAPH_MODULE_DIR and _NAME, set by the build).
QStringList module_paths() {
    const QString dir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    const QString name = QStringLiteral(TARVEXA_GRAPH_MODULE_NAME);
    return {dir + QStringLiteral(TARVEXA_GRAPH_MODULE_DIR) + '/' + name, dir + name};
}

// Held by whoever loads the module, so that the load ahead of need on its worker thread and a
// load on demand on the GUI thread never run at once: opening the graph mid-way waits for it.
std::mutex& module_lock() {
    static std::mutex lock;
    return lock;
}

// Only maps the module and the libraries it needs (Qt Charts), which is most of the cost and
// safe off the GUI thread; the window itself, a widget, is made on the GUI thread.
bool load_module(const QStringList& paths) {
    const std::lock_guard hold(module_lock());
    // Only files that are there are tried: a failed dlopen leaves its message in this pool
    // thread's own storage, which the thread may take with it when it ends.
    for (const QString& path : paths)
        if (QFileInfo::exists(path) && QLibrary(path).load())
            return true;
    return false;
}

GraphView* load_view(QWidget* owner, QString& error) {
    const std::lock_guard hold(module_lock());
    for (const QString& path : module_paths()) {
        QLibrary module(path);
        // Never unloaded: the window it makes lives as long as the main window.
        auto make = reinterpret_cast<GraphView* (*)(QWidget*)>(module.resolve(graph_window_entry));
        if (make)
            return make(owner);
        if (error.isEmpty())
            error = module.errorString();
    }
    return nullptr;
}

// Room between the two windows' frames.
constexpr int window_gap = 8;

// Runs `then` once, when the event loop is back after `owner`'s first paint: the paint event
// comes before the drawing, so by then the whole first frame is on the screen.
class AfterFirstFrame : public QObject {
public:
    AfterFirstFrame(QWidget* owner, std::function<void()> then)
        : QObject(owner), then_(std::move(then)) {
        owner->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                then_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> then_;
};

} // namespace

std::optional<QRect> beside(const QRect& main, const QSize& size, const QSize& least,
                            const QRect& screen) {
    const QSize whole = size.boundedTo(screen.size());
    const int top = std::clamp(main.top(), screen.top(), screen.bottom() + 1 - whole.height());
    const int left = std::clamp(main.left(), screen.left(), screen.right() + 1 - whole.width());
    const int room_right = screen.right() - main.right() - window_gap;
    const int room_left = main.left() - screen.left() - window_gap;
    const int room_below = screen.bottom() - main.bottom() - window_gap;
    const int room_above = main.top() - screen.top() - window_gap;
    // The whole size on any side first: a shrunk window on one side is worse than a whole one
    // on another.
    for (const bool shrink : {false, true}) {
        const auto fit = [shrink](int room, int want) {
            return shrink ? std::min(room, want) : want;
        };
        const int right_width = fit(room_right, whole.width());
        const int left_width = fit(room_left, whole.width());
        const int below_height = fit(room_below, whole.height());
        const int above_height = fit(room_above, whole.height());
        const QRect tries[] = {
            {main.right() + 1 + window_gap, top, right_width, whole.height()},
            {main.left() - window_gap - left_width, top, left_width, whole.height()},
            {left, main.bottom() + 1 + window_gap, whole.width(), below_height},
            {left, main.top() - window_gap - above_height, whole.width(), above_height}};
        for (const QRect& at : tries)
            if (at.width() >= least.width() && at.height() >= least.height() && screen.contains(at))
                return at;
    }
    return std::nullopt;
}

GraphLink::GraphLink(QWidget* owner)
    : owner_(owner), first_frame_(new AfterFirstFrame(owner, [this] { load_ahead(); })) {}

GraphLink::~GraphLink() {
    // Its callback would outlive this link otherwise; a load under way finishes on its own.
    delete first_frame_.data();
}

void GraphLink::load_ahead() {
    if (view_)
        return;
    auto promise = std::make_shared<QPromise<bool>>();
    ahead_ = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, paths = module_paths()] {
        promise->addResult(load_module(paths));
        promise->finish();
    });
    // The watcher is the owner's child, so a window closed meanwhile never hears back.
    auto* watcher = new QFutureWatcher<bool>(owner_);
    QObject::connect(watcher, &QFutureWatcherBase::finished, owner_, [this, watcher] {
        watcher->deleteLater();
        make_view_ahead();
    });
    watcher->setFuture(ahead_);
}

void GraphLink::make_view_ahead() {
    // The graph may have opened meanwhile; a module that failed to load is left for opening
    // the graph to report.
    if (view_ || !ahead_.result())
        return;
    QString unused;
    view_ = load_view(owner_, unused);
    // One picture drawn off the screen readies what the first frame would otherwise wait on:
    // the chart's layout, its fonts and their glyphs.
    if (view_)
        view_->window_widget()->grab();
}

void GraphLink::open() {
    if (!view_) {
        QString error;
        view_ = load_view(owner_, error);
        if (!view_) {
            std::cerr << "tarvexa: cannot open the graph: " + error.toStdString() + '\n'
                      << std::flush;
            QMessageBox::warning(
                owner_, QCoreApplication::translate("Widget", "Graph"),
                QCoreApplication::translate("Widget", "The graph cannot be opened: %1").arg(error));
            return;
        }
    }
    QWidget* window = view_->window_widget();
    // The first time, beside the main window rather than over its results, where the screen
    // has room; the frames' extra size is guessed from the main window's own.
    if (!placed_ && owner_->screen()) {
        placed_ = true;
        const QSize frame = owner_->frameGeometry().size() - owner_->size();
        const QSize whole = window->size() + frame;
        const std::optional<QRect> at =
            beside(owner_->frameGeometry(), whole, whole, owner_->screen()->availableGeometry());
        if (at)
            window->move(at->topLeft());
    }
    window->show();
    window->raise();
    window->activateWindow();
    redraw();
}

void GraphLink::set_result(std::function<Parabola()> make) {
    make_ = std::move(make);
    failure_.clear();
    redraw();
}

void GraphLink::set_failure(const QString& line) {
    make_ = nullptr;
    failure_ = line;
    redraw();
}

void GraphLink::redraw() {
    if (!view_ || !view_->window_widget()->isVisible())
        return;
    if (!make_) {
        view_->show_reason(
            failure_.isEmpty()
                ? QCoreApplication::translate("GraphLink",
                                              "Nothing to draw yet: type a b c and press Calculate")
                : failure_);
        return;
    }
    // Whatever goes wrong here is the graph's alone: the main window has shown its result.
    try {
        view_->show_parabola(make_());
    } catch (const std::bad_alloc&) {
        nelmora::exit_for_lack_of_memory(); // thrown by Qt's containers themselves
    } catch (const std::exception&) {
        view_->show_reason(QCoreApplication::translate("GraphLink", "cannot be drawn"));
    }
}

} // namespace tarvexa
