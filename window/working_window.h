// SPDX-License-Identifier: GPL-3.0-or-later
// The working window: how the last Calculate's equation is solved, exactly and step by step,
// beside the main window; and the main window's side of it, which keeps what each pass gave.
#pragma once

#include "working_text.h"

#include <QWidget>
#include <array>
#include <optional>

class QKeySequence;
class QPlainTextEdit;
class QTabWidget;

namespace tarvexa {

/// A resizable top-level window owned by the main window, showing the working of one equation by
/// each method in a tab of its own, or one line saying why there is none. Its buttons, its
/// shortcuts and its context menu copy the method on screen as text or LaTeX.
class WorkingWindow : public QWidget {
    Q_OBJECT

public:
    explicit WorkingWindow(QWidget* owner);

    /// Shows the working of `in` by every method; a method whose working cannot be built shows
    /// the reason instead.
    void show_working(const WorkingInput& in);
    /// Shows one line saying why there is no working, in every tab.
    void show_reason(const QString& line);

    /// The method on screen; it stays chosen from one equation to the next.
    Method method() const;
    void set_method(Method method);

    /// What the copies put on the clipboard: the method on screen, or the one named; empty
    /// while a reason is shown.
    QString plain_text() const { return plain_text(method()); }
    QString plain_text(Method method) const;
    QString latex() const { return latex(method()); }
    QString latex(Method method) const;

    /// The width the window needs for the longest line of any method not to wrap, at most
    /// `most`.
    int width_for_lines(int most) const;

private:
    void show_text(Method method, const QString& full, const QString& name);
    // Ctrl+C: the selection where there is one, else the whole method.
    void copy_text();
    void copy_latex();

    QTabWidget* tabs_;
    std::array<QPlainTextEdit*, std::size(all_methods)> views_{};
    std::array<QString, std::size(all_methods)> plain_;
    // The LaTeX is built only when it is copied: most workings are only read.
    std::optional<WorkingInput> shown_input_;
};

/// Keeps what the last Calculate gave and the working window in step with it. The window is made
/// the first time it opens, and the working is built only while it is open.
class WorkingLink {
public:
    explicit WorkingLink(QWidget* owner) : owner_(owner) {}

    /// Shows the working window with the last pass's working: the first time beside the main
    /// window and clear of the graph, as wide as its lines; later where the user left it,
    /// brought back if minimised and widened if its lines need it.
    void open();
    /// After a pass that gave a result.
    void set_result(WorkingInput in);
    /// After a pass that failed: the working shows this line.
    void set_failure(const QString& line);

    /// The window once it was opened, for tests; null before.
    WorkingWindow* window() const { return window_; }

private:
    // Shows the current pass in the window while it is open, or as it opens.
    void refresh(bool opening = false);

    QWidget* owner_;
    WorkingWindow* window_ = nullptr; // a child window of owner_, which deletes it
    std::optional<WorkingInput> input_;
    QString failure_;
    bool shown_ = false; // whether the window already shows the current pass
};

/// Makes `keys` reach the window's shortcut from every line edit in `window`, where the desktop's
/// key bindings may give them to the field (Ctrl+E is "end of line" on X11 desktops).
void claim_shortcut_from_fields(QWidget* window, const QKeySequence& keys);

} // namespace tarvexa
