// SPDX-License-Identifier: GPL-3.0-or-later
// The graph into a document: a PNG at a chosen size, an SVG drawing and a PDF page that carry the
// picture's name and description, and the clipboard's image in both kinds.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

class QMimeData;

namespace tarvexa {

class GraphWindow;

enum class PictureFormat { png, svg, pdf };

/// What the user chose to save.
struct ExportChoice {
    PictureFormat format = PictureFormat::png;
    QSize pixels;       ///< for a PNG or an SVG
    QSizeF millimetres; ///< for a PDF, its page
    QString path;
};

/// The picture as an image of `pixels`: laid out as on screen where the image is as wide, and
/// drawn finer, not larger, where it is wider; laid out afresh where its shape differs.
QImage picture_image(GraphWindow& graph, QSize pixels);
/// The picture as an SVG drawing of `size`, its title and description the picture's own.
QByteArray picture_svg(GraphWindow& graph, QSize size);
/// The picture on one PDF page of `millimetres`; false with the reason in `error`.
bool write_pdf(GraphWindow& graph, const QString& path, QSizeF millimetres, QString* error);
/// The picture in the chosen format; false with the reason in `error`.
bool write_picture(GraphWindow& graph, const ExportChoice& choice, QString* error);
/// The picture for the clipboard, at the screen's own resolution: an image and an SVG drawing.
QMimeData* picture_mime(GraphWindow& graph);

} // namespace tarvexa
