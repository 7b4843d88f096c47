// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's side of the graph: keeps what the last Calculate found, loads the graph
// module while the main window stands idle after its first frame (or when the graph first opens,
// if that comes sooner), and redraws the graph while it is open.
#pragma once

#include "plot_range.h"

#include <QFuture>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace tarvexa {

/// Where a secondary window opens (every rectangle a frame, in screen coordinates).
struct Placement {
    QRect window; ///< the window's frame
    QRect main;   ///< the main window's frame: where it was, unless it had to make room
};

/// Where a window that wants `size` opens beside `main`, the main window's frame, within
/// `screen`'s available area and clear of `main` and every frame in `others` (the other open
/// windows) by a small gap: whole where it fits, else shrunk toward `least`, nearest the main
/// window and right of it first. Where that leaves less than half the size, or no room at all,
/// the main window goes to the screen's corner that makes the most room (never over the other
/// windows). None when no arrangement holds even `least`: the window manager places it then.
std::optional<Placement> place_window(const QRect& main, const QList<QRect>& others,
                                      const QSize& size, const QSize& least, const QRect& screen);

/// Puts `window` beside its owner `main` as place_window() says, keeping clear of the owner's
/// other open windows; `size` and `least` are of its contents, without the frame, which is
/// taken to be as large as the main window's. The main window moves if it must.
void open_beside(QWidget* main, QWidget* window, const QSize& size, const QSize& least);

/// Shows a secondary window, brings it back from the minimised, raises it and gives it the
/// keyboard focus.
void bring_up(QWidget* window);

class GraphView;

class GraphLink {
public:
    /// Loading Qt Charts takes several frames, so the module is loaded ahead of need once
    /// `owner` has drawn its first frame: never before, so that start-up does not wait on it. A
    /// load that fails then stays silent; opening the graph tries again and tells the user.
    explicit GraphLink(QWidget* owner);
    GraphLink(const GraphLink&) = delete;
    GraphLink& operator=(const GraphLink&) = delete;
    ~GraphLink();

    /// Shows the graph window and draws the last result in it; loads the module first if that
    /// has not happened yet, waiting for a load ahead of need that is under way.
    void open();
    /// After a pass that gave a result: `make` builds what the graph draws. It runs only while
    /// the graph is open, so a window whose graph was never opened does no extra work.
    void set_result(std::function<Parabola()> make);
    /// After a pass that failed: the graph empties and shows this line, already in the
    /// window's language.
    void set_failure(const QString& line);

private:
    void redraw();
    void load_ahead();
    void make_view_ahead();

    QWidget* owner_;
    QPointer<QObject> first_frame_; // waits for the owner's first frame, then starts load_ahead
    QFuture<bool> ahead_;           // the load ahead of need: whether the module loaded
    GraphView* view_ = nullptr;     // a child window of owner_, which deletes it
    bool placed_ = false;           // after the first opening the user's placing stands
    std::function<Parabola()> make_;
    QString failure_; // empty before the first Calculate
};

} // namespace tarvexa
