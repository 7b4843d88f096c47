// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog that Ctrl+S opens: the picture's format, its size (the screen's to start with) and
// its file.
#pragma once

#include "graph_export.h"

#include <QDialog>
#include <memory>
#include <optional>

class Ui_ExportDialog;

namespace tarvexa {

class ExportDialog : public QDialog {
    Q_OBJECT

public:
    /// `picture` is the picture's size on screen, `ratio` the screen's device pixel ratio.
    ExportDialog(QWidget* parent, QSize picture, qreal ratio);
    ~ExportDialog() override;

    ExportChoice choice() const;

private:
    PictureFormat format() const;
    void show_format();
    void screen_size();
    void browse();

    std::unique_ptr<Ui_ExportDialog> ui;
    QSize picture_;
    qreal ratio_;
};

/// Asks what to save; none when the user cancels.
std::optional<ExportChoice> ask_export(QWidget* parent, QSize picture, qreal ratio);

} // namespace tarvexa
