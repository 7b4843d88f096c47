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
#include <QPointer>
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
#include <tuple>
#include <utility>
#include <vector>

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

// Room between two windows' frames.
constexpr int window_gap = 8;
// The smallest graph worth opening beside the main window, rather than over it.
constexpr QSize least_graph(400, 300);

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

namespace {

// A candidate place and how good it is: smaller is better.
struct Scored {
    QRect at;
    double fraction; // of the wanted area it gets
    std::tuple<int, long long, int, int> score;
};

int side_of(const QRect& at, const QRect& main) {
    if (at.left() > main.right())
        return 0;
    if (at.right() < main.left())
        return 1;
    if (at.top() > main.bottom())
        return 2;
    if (at.bottom() < main.top())
        return 3;
    return 4;
}

int distance(const QRect& a, const QRect& b) {
    const int dx = std::max({0, a.left() - b.right(), b.left() - a.right()});
    const int dy = std::max({0, a.top() - b.bottom(), b.top() - a.bottom()});
    return dx + dy;
}

// The best place clear of `taken` (gap included) on `screen`, with the main window at `main`.
// Every largest free rectangle has its edges on the screen's or on the taken frames' edges, so
// the rectangles between those lines hold all of them.
std::optional<Scored> free_place(const QRect& main, const QList<QRect>& taken, QSize whole,
                                 QSize floor, const QRect& screen) {
    std::vector<int> xs{screen.left(), screen.right() + 1};
    std::vector<int> ys{screen.top(), screen.bottom() + 1};
    std::vector<QRect> kept_clear;
    for (const QRect& t : taken) {
        const QRect clear(QPoint(t.left() - window_gap, t.top() - window_gap),
                          QPoint(t.right() + window_gap, t.bottom() + window_gap));
        kept_clear.push_back(clear);
        xs.insert(xs.end(), {clear.left(), clear.right() + 1});
        ys.insert(ys.end(), {clear.top(), clear.bottom() + 1});
    }
    for (std::vector<int>* v : {&xs, &ys}) {
        const bool horizontal = v == &xs;
        const int low = horizontal ? screen.left() : screen.top();
        const int high = horizontal ? screen.right() + 1 : screen.bottom() + 1;
        for (int& c : *v)
            c = std::clamp(c, low, high);
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    const long long wanted = static_cast<long long>(whole.width()) * whole.height();
    std::optional<Scored> best;
    for (std::size_t i = 0; i < xs.size(); ++i)
        for (std::size_t j = i + 1; j < xs.size(); ++j)
            for (std::size_t k = 0; k < ys.size(); ++k)
                for (std::size_t l = k + 1; l < ys.size(); ++l) {
                    const QRect room(xs[i], ys[k], xs[j] - xs[i], ys[l] - ys[k]);
                    if (room.width() < floor.width() || room.height() < floor.height() ||
                        std::any_of(kept_clear.begin(), kept_clear.end(),
                                    [&room](const QRect& c) { return c.intersects(room); }))
                        continue;
                    const QSize size = whole.boundedTo(room.size());
                    const int x =
                        std::clamp(main.left(), room.left(), room.right() + 1 - size.width());
                    const int y =
                        std::clamp(main.top(), room.top(), room.bottom() + 1 - size.height());
                    const QRect at(x, y, size.width(), size.height());
                    const long long area = static_cast<long long>(size.width()) * size.height();
                    const Scored s{at,
                                   double(area) / double(wanted),
                                   {size == whole ? 0 : 1, wanted - area, distance(at, main),
                                    side_of(at, main)}};
                    if (!best || s.score < best->score)
                        best = s;
                }
    return best;
}

} // namespace

std::optional<Placement> place_window(const QRect& main, const QList<QRect>& others,
                                      const QSize& size, const QSize& least, const QRect& screen) {
    const QSize whole = size.boundedTo(screen.size());
    const QSize floor = least.boundedTo(whole);
    QList<QRect> taken = others;
    taken.prepend(main);
    std::optional<Scored> best = free_place(main, taken, whole, floor, screen);
    std::optional<Placement> placed;
    if (best)
        placed = Placement{best->at, main};
    // Moving the user's window is a last resort: only for a place at least half as large again.
    if (best && best->fraction >= 0.5)
        return placed;
    std::vector<QPoint> corners = {
        screen.topLeft(),
        {screen.right() + 1 - main.width(), screen.top()},
        {screen.left(), screen.bottom() + 1 - main.height()},
        {screen.right() + 1 - main.width(), screen.bottom() + 1 - main.height()}};
    std::stable_sort(corners.begin(), corners.end(), [&main](QPoint p, QPoint q) {
        return (p - main.topLeft()).manhattanLength() < (q - main.topLeft()).manhattanLength();
    });
    double got = best ? best->fraction : 0;
    for (const QPoint corner : corners) {
        const QRect moved(corner, main.size());
        const QRect moved_clear = moved.adjusted(-window_gap, -window_gap, window_gap, window_gap);
        if (moved == main || !screen.contains(moved) ||
            std::any_of(others.begin(), others.end(),
                        [&moved_clear](const QRect& o) { return o.intersects(moved_clear); }))
            continue;
        taken[0] = moved;
        const std::optional<Scored> there = free_place(moved, taken, whole, floor, screen);
        if (there && there->fraction > got + 1e-9) {
            got = there->fraction;
            placed = Placement{there->at, moved};
        }
    }
    return placed;
}

namespace {

// Where the main window stood before a window of its own made it move, so that it goes back
// there once all of them are closed, unless the user has moved it since.
class HomePlace : public QObject {
public:
    explicit HomePlace(QWidget* main) : QObject(main), main_(main) {
        setObjectName(QStringLiteral("homePlace"));
    }

    static HomePlace* of(QWidget* main) {
        auto* home =
            main->findChild<HomePlace*>(QStringLiteral("homePlace"), Qt::FindDirectChildrenOnly);
        return home ? home : new HomePlace(main);
    }

    // The main window moves from where it stands to `to`.
    void move_main(QPoint to) {
        if (!moved_)
            home_ = main_->pos();
        moved_ = true;
        moved_to_ = to;
        main_->move(to);
    }

    // Watches a window of the main window's, to hear when it closes.
    void watch(QWidget* window) {
        if (!watched_.contains(window)) {
            watched_ << window;
            window->installEventFilter(this);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && moved_) {
            const bool any_open = std::any_of(watched_.begin(), watched_.end(), [&](QWidget* w) {
                return w && w != watched && w->isVisible();
            });
            if (!any_open) {
                moved_ = false;
                if (main_->pos() == moved_to_)
                    main_->move(home_);
            }
        }
        return false;
    }

private:
    QWidget* main_;
    QList<QPointer<QWidget>> watched_;
    bool moved_ = false;
    QPoint home_, moved_to_;
};

} // namespace

void open_beside(QWidget* main, QWidget* window, const QSize& size, const QSize& least) {
    const QScreen* screen = main->screen();
    if (!screen)
        return;
    HomePlace* home = HomePlace::of(main);
    home->watch(window);
    QList<QRect> others;
    for (QObject* child : main->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && w != window && w->isWindow() && w->isVisible() && !w->isMinimized())
            others << w->frameGeometry();
    }
    // The frame round a window not yet shown is not known: the main window's is the guess.
    const QSize frame = main->frameGeometry().size() - main->size();
    const std::optional<Placement> at = place_window(main->frameGeometry(), others, size + frame,
                                                     least + frame, screen->availableGeometry());
    if (!at) {
        // No room clear of them all: over another window of the main window's own, where it
        // stands beside it, rather than over the main window and its results; the two are
        // brought to the front in turn by their buttons and keys. Where the screen has no room
        // beside the main window even for one, it takes the side with the most, at its edge,
        // covering as little of the main window as it can.
        if (!others.isEmpty()) {
            window->resize(others.front().size() - frame);
            window->move(others.front().topLeft());
            return;
        }
        const QRect room = screen->availableGeometry();
        const QRect m = main->frameGeometry();
        const QSize whole = (size + frame).boundedTo(room.size());
        const bool right = m.center().x() - room.left() < room.right() - m.center().x();
        const int x = right ? room.right() + 1 - whole.width() : room.left();
        const int y = std::clamp(m.top(), room.top(), room.bottom() + 1 - whole.height());
        window->resize(whole - frame);
        window->move(x, y);
        return;
    }
    if (at->main != main->frameGeometry())
        home->move_main(at->main.topLeft());
    window->resize(at->window.size() - frame);
    window->move(at->window.topLeft());
}

void bring_up(QWidget* window) {
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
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
    // The first time, beside the main window rather than over its results or the working;
    // after that the user's placing stands.
    if (!placed_) {
        placed_ = true;
        open_beside(owner_, window, window->size(), least_graph);
    }
    bring_up(window);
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
