// SPDX-License-Identifier: GPL-3.0-or-later
// The export dialog's behaviour: a format brings its own unit and the screen's size in it, and
// the file's suffix follows the format.
#include "export_dialog.h"

#include "ui_export_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <cmath>

namespace tarvexa {

namespace {

// 25.4 millimetres to the inch over 96 pixels to the inch, about 0.2646: a picture 960 pixels wide
// makes a page 254 mm wide.
constexpr double millimetres_per_pixel = 25.4 / 96;

QString suffix_of(PictureFormat format) {
    switch (format) {
    case PictureFormat::png:
        return QStringLiteral("png");
    case PictureFormat::svg:
        return QStringLiteral("svg");
    case PictureFormat::pdf:
        return QStringLiteral("pdf");
    }
    return {};
}

} // namespace

ExportDialog::ExportDialog(QWidget* parent, QSize picture, qreal ratio)
    : QDialog(parent), ui(std::make_unique<Ui_ExportDialog>()), picture_(picture), ratio_(ratio) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("exportDialog"));
    // The location may come back empty or name a folder that does not exist, so the home folder
    // stands in for either.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    ui->pathEdit->setText(
        QDir(folder).filePath(tr("parabola", "the picture's file name") + QStringLiteral(".png")));
    connect(ui->formatBox, &QComboBox::currentIndexChanged, this, &ExportDialog::show_format);
    connect(ui->screenSizeButton, &QPushButton::clicked, this, &ExportDialog::screen_size);
    connect(ui->browseButton, &QPushButton::clicked, this, &ExportDialog::browse);
    connect(ui->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // No signal has announced the format the box starts with, so this call fills in the unit and
    // the size for it.
    show_format();
}

// Defined here because the header only declares Ui_ExportDialog, and the unique_ptr needs the
// complete type to delete it.
ExportDialog::~ExportDialog() = default;

// The box's entries must stand in the enum's order, png 0, svg 1, pdf 2, since the index is cast
// straight to a format.
PictureFormat ExportDialog::format() const {
    return static_cast<PictureFormat>(ui->formatBox->currentIndex());
}

void ExportDialog::show_format() {
    ui->unitLabel->setText(format() == PictureFormat::pdf ? tr("mm") : tr("pixels"));
    // The numbers in the boxes mean another unit after a change of format, so a size typed earlier
    // is replaced.
    screen_size();
    const QFileInfo file(ui->pathEdit->text());
    // Only the last suffix is exchanged, and the folder stays: "a.b.png" becomes "a.b.svg".
    ui->pathEdit->setText(file.dir().filePath(file.completeBaseName() + '.' + suffix_of(format())));
}

// The screen's size: its pixels for an image, the picture's pixels for a drawing, a page as
// large as the picture on a screen of 96 pixels an inch.
void ExportDialog::screen_size() {
    // For a picture of 800 by 600 at a ratio of 1.5, a PNG gets 1200 by 900, an SVG 800 by 600 and
    // a PDF 212 by 159 mm, rounded from 211.67 by 158.75.
    QSizeF size = picture_;
    if (format() == PictureFormat::png)
        size *= ratio_;
    else if (format() == PictureFormat::pdf)
        size *= millimetres_per_pixel;
    ui->widthBox->setValue(static_cast<int>(std::lround(size.width())));
    ui->heightBox->setValue(static_cast<int>(std::lround(size.height())));
}

void ExportDialog::browse() {
    const QString filter = format() == PictureFormat::png   ? tr("PNG images (*.png)")
                           : format() == PictureFormat::svg ? tr("SVG drawings (*.svg)")
                                                            : tr("PDF documents (*.pdf)");
    const QString path =
        QFileDialog::getSaveFileName(this, windowTitle(), ui->pathEdit->text(), filter);
    if (!path.isEmpty())
        ui->pathEdit->setText(path);
}

ExportChoice ExportDialog::choice() const {
    ExportChoice c;
    c.format = format();
    // The boxes hold one pair of numbers, copied into both size fields; the format tells which of
    // the two write_picture reads.
    const QSize size(ui->widthBox->value(), ui->heightBox->value());
    c.pixels = size;
    c.millimetres = QSizeF(size);
    c.path = ui->pathEdit->text();
    return c;
}

std::optional<ExportChoice> ask_export(QWidget* parent, QSize picture, qreal ratio) {
    ExportDialog dialog(parent, picture, ratio);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

} // namespace tarvexa
