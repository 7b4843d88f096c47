// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator's window: the generated form plus the Calculate handler.
#pragma once

#include "graph_link.h"
#include "working_window.h"

#include <QWidget>
#include <memory>

// Generated from form.ui; only widget.cpp needs its definition, so no includer has to know
// where the build put the generated header.
class Ui_Widget;

namespace tarvexa {
class BoxJudge;
class StatusLine;
} // namespace tarvexa

/// The one window of tarvexa. Construct it and show() it; everything else happens on Calculate
/// (the button, or Enter in the coefficient or the variable field).
class Widget : public QWidget {
    Q_OBJECT

public:
    explicit Widget(QWidget* parent = nullptr);
    ~Widget() override;

    /// Reads a b c, the variable and the Fractions box, solves, and fills the result boxes,
    /// enabling exactly those that carry a current result and emptying the others; the status
    /// line under the field then tells the exact roots. A failure greys and empties every
    /// result and says its one line in the status line and on standard error; the window goes
    /// on.
    void btn_click();

    /// The longest coefficient text the window accepts, in UTF-16 code units. The field holds
    /// one more, so that a longer paste is noticed rather than cut without a word. Qt's line
    /// edit relays out its whole text on every key, and cuts an overlong paste in time growing
    /// with the square of its room, so a much larger field would freeze the window
    /// (bench/window_long_input.cpp).
    static constexpr int max_abc_length = 100'000;

private:
    // Says a failed pass where the user looks: the status line (which a screen reader
    // announces), the graph, the working and standard error.
    void report_failure(const QString& line);
    void add_window_actions();

    std::unique_ptr<Ui_Widget> ui;
    tarvexa::StatusLine* status;        // a child of the status label
    tarvexa::BoxJudge* judge;           // marks the digits of the √D and root boxes
    tarvexa::GraphLink graph{this};     // the graph window, opened with Ctrl+G or the context menu
    tarvexa::WorkingLink working{this}; // the exact working, opened with Ctrl+E or the menu
};
