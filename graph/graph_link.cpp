// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the graph module and keeping the graph in step with the main window.
#include "graph_link.h"

#include "graph_view.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <exception>
#include <iostream>
#include <utility>

namespace tarvexa {

namespace {

// Where the module lies relative to the program: beside it in the build tree, under the
// library directory once installed (TARVEXA_GRAPH_MODULE, set by the build).
GraphView* load_view(QWidget* owner, QString& error) {
    const QString dir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    const QString name = QStringLiteral(TARVEXA_GRAPH_MODULE_NAME);
    for (const QString& path :
         {dir + QStringLiteral(TARVEXA_GRAPH_MODULE_DIR) + '/' + name, dir + name}) {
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

void GraphLink::set_failure(std::string line) {
    make_ = nullptr;
    failure_ = std::move(line);
    redraw();
}

void GraphLink::redraw() {
    if (!view_ || !view_->window_widget()->isVisible())
        return;
    if (!make_) {
        view_->show_reason(QString::fromStdString(failure_));
        return;
    }
    // Whatever goes wrong here is the graph's alone: the main window has shown its result.
    try {
        view_->show_parabola(make_());
    } catch (const std::exception& e) {
        view_->show_reason(QCoreApplication::translate("Widget", "cannot be drawn: %1")
                               .arg(QString::fromStdString(e.what())));
    }
}

} // namespace tarvexa
