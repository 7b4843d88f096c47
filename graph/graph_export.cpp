// SPDX-License-Identifier: GPL-3.0-or-later
// Every export draws the picture through the window's own rendering, so that a file holds what
// the screen shows: the same view, curve, marks and labels.
#include "graph_export.h"

#include "graph_window.h"

#include <QBuffer>
#include <QFile>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QWidget>
#include <algorithm>

namespace tarvexa {

namespace {

// The resolution a file's pixels are taken at: a CSS pixel, as an SVG's and a screen's are.
constexpr int pixels_per_inch = 96;
constexpr double millimetres_per_inch = 25.4;

} // namespace

QImage picture_image(GraphWindow& graph, QSize pixels) {
    // An empty size or a failed allocation gives a null image, which goes back to the caller
    // before a painter is opened on it.
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    // A new QImage's pixels are uninitialised until filled.
    image.fill(Qt::white);
    // The layout is the image's size divided by the scale. On a screen picture 800 wide, an image
    // 1600 wide has scale 2 and is laid out 800 wide with twice the detail; one 400 wide keeps
    // scale 1 and is laid out at 400. The inner max keeps a width of zero from dividing.
    const QSize screen = graph.picture_size();
    const double scale =
        std::max(1.0, static_cast<double>(pixels.width()) / std::max(screen.width(), 1));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    graph.render_picture(painter, QSizeF(pixels) / scale, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

QByteArray picture_svg(GraphWindow& graph, QSize size) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(pixels_per_inch);
    svg.setTitle(graph.picture_title());
    svg.setDescription(graph.picture_description());
    QPainter painter(&svg);
    painter.setRenderHint(QPainter::Antialiasing);
    graph.render_picture(painter, QSizeF(size), QRectF(QPointF(0, 0), QSizeF(size)));
    // The generator completes the drawing when painting ends, so this must come before the bytes
    // are returned.
    painter.end();
    return bytes;
}

bool write_pdf(GraphWindow& graph, const QString& path, QSizeF millimetres, QString* error) {
    QPdfWriter pdf(path);
    // ExactMatch keeps Qt from replacing the size with a standard one that lies close to it.
    pdf.setPageSize(
        QPageSize(millimetres, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    // Without margins the painter's origin is the page's own corner, so the picture fills the
    // page.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    pdf.setResolution(pixels_per_inch);
    pdf.setTitle(graph.picture_title());
    pdf.setCreator(QStringLiteral("tarvexa"));
    QPainter painter;
    // Page size, margins and resolution are settled by now, as begin starts the document with
    // them; it fails when the file cannot be opened for writing.
    if (!painter.begin(&pdf)) {
        *error = QFile(path).errorString();
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // The page in the painter's units, 96 to the inch: 254 mm gives 960.
    const QSizeF page(millimetres.width() / millimetres_per_inch * pixels_per_inch,
                      millimetres.height() / millimetres_per_inch * pixels_per_inch);
    graph.render_picture(painter, page, QRectF(QPointF(0, 0), page));
    return painter.end();
}

bool write_picture(GraphWindow& graph, const ExportChoice& choice, QString* error) {
    switch (choice.format) {
    case PictureFormat::png: {
        const QImage image = picture_image(graph, choice.pixels);
        QFile file(choice.path);
        // The tests run left to right, so a null image never opens the file and one already there
        // keeps its contents.
        if (image.isNull() || !file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG")) {
            *error = file.errorString();
            return false;
        }
        return true;
    }
    case PictureFormat::svg: {
        const QByteArray svg = picture_svg(graph, choice.pixels);
        QFile file(choice.path);
        // A short write counts as failure, and the flush brings out errors that buffering would
        // hide until the file closes.
        if (!file.open(QIODevice::WriteOnly) || file.write(svg) != svg.size() || !file.flush()) {
            *error = file.errorString();
            return false;
        }
        return true;
    }
    case PictureFormat::pdf:
        return write_pdf(graph, choice.path, choice.millimetres, error);
    }
    return false;
}

QMimeData* picture_mime(GraphWindow& graph) {
    const QSize size = graph.picture_size();
    const qreal ratio = graph.devicePixelRatioF();
    // At a ratio of 1.5 a picture of 800 by 600 becomes 1200 by 900 pixels, still laid out 800
    // wide. The ratio is set on the image only after the drawing, since a painter opened on it
    // later would scale its coordinates by it.
    QImage image = picture_image(graph, (QSizeF(size) * ratio).toSize());
    image.setDevicePixelRatio(ratio);
    // It has no parent: whoever receives it owns it.
    auto* mime = new QMimeData;
    mime->setImageData(image);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    mime->setData(QStringLiteral("image/png"), png);
    mime->setData(QStringLiteral("image/svg+xml"), picture_svg(graph, size));
    return mime;
}

} // namespace tarvexa
