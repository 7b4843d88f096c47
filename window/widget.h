// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator's window: the generated form plus the Calculate handler.
#pragma once

#include "graph_link.h"
#include "ui_form.h"

#include <QWidget>

/// The one window of tarvexa. Construct it and show() it; everything else happens on Calculate.
class Widget : public QWidget {
    Q_OBJECT

public:
    explicit Widget(QWidget* parent = nullptr);

    /// Reads a b c, the variable and the Fractions box, solves, and fills the result boxes,
    /// enabling exactly those that carry a current result. A failure greys every result and
    /// writes one line to standard error; the window goes on.
    void btn_click();

private:
    Ui_Widget ui;
    GraphLink graph{this}; // the graph window, opened with Ctrl+G or the context menu
};
