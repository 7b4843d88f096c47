// SPDX-License-Identifier: GPL-3.0-or-later
// The graph's exports read back as a program that opens them would: the SVG's curve lies on
// y = f(x) within a pixel, read through its own tick labels, and carries the picture's name and
// description; the PDF is one page of the size chosen; the PNG has the pixels chosen; the
// clipboard holds an image and an SVG drawing; the dialog offers the screen's size.
#include "export_dialog.h"
#include "graph_export.h"
#include "graph_window.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <gmpxx.h>
#include <memory>
#include <optional>

namespace {

struct Polyline {
    QColor stroke;
    QList<QPointF> points; // in the drawing's coordinates
};

struct Text {
    QPointF at; // where the text's group starts
    QString text;
};

// What an SVG drawing holds that the checks read: its title and description, its polylines with
// their colours, and its texts.
struct Drawing {
    QString title, description;
    QList<Polyline> lines;
    QList<Text> texts;
};

QPointF translation(const QString& transform) {
    static const QRegularExpression matrix(
        QStringLiteral("matrix\\(([-0-9.e]+),([-0-9.e]+),([-0-9.e]+),([-0-9.e]+),([-0-9.e]+),"
                       "([-0-9.e]+)\\)"));
    const QRegularExpressionMatch m = matrix.match(transform);
    if (!m.hasMatch() || m.captured(1).toDouble() != 1 || m.captured(4).toDouble() != 1)
        return {qQNaN(), qQNaN()}; // turned, as the vertical axis's title is
    return {m.captured(5).toDouble(), m.captured(6).toDouble()};
}

Drawing read_svg(const QByteArray& svg) {
    Drawing d;
    QXmlStreamReader xml(svg);
    QList<QPair<QColor, QPointF>> groups;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("g") && !groups.isEmpty())
            groups.pop_back();
        if (!xml.isStartElement())
            continue;
        const auto attrs = xml.attributes();
        if (xml.name() == QLatin1String("title")) {
            d.title = xml.readElementText();
        } else if (xml.name() == QLatin1String("desc")) {
            d.description = xml.readElementText();
        } else if (xml.name() == QLatin1String("g")) {
            groups.append({QColor(attrs.value("stroke").toString()),
                           translation(attrs.value("transform").toString())});
        } else if (xml.name() == QLatin1String("polyline") && !groups.isEmpty()) {
            Polyline line{groups.back().first, {}};
            const QPointF shift = groups.back().second;
            for (const QString& pair :
                 attrs.value("points").toString().split(' ', Qt::SkipEmptyParts)) {
                const QStringList xy = pair.split(',');
                line.points.append(QPointF(xy[0].toDouble(), xy[1].toDouble()) + shift);
            }
            d.lines.append(line);
        } else if (xml.name() == QLatin1String("text") && !groups.isEmpty()) {
            const QPointF at = groups.back().second;
            d.texts.append({at, xml.readElementText()});
        }
    }
    return d;
}

// The drawing's axes read as a user reads them: each tick label's number, where the tick mark
// nearest it stands. The tick marks are the short grey lines just outside the plot.
struct ReadAxis {
    QList<QPair<double, double>> ticks; // (position, value)
    double value_at(double position) const {
        const auto& [p0, v0] = ticks.front();
        const auto& [p1, v1] = ticks.back();
        return v0 + (position - p0) * (v1 - v0) / (p1 - p0);
    }
    double pixels_per_unit() const {
        const auto& [p0, v0] = ticks.front();
        const auto& [p1, v1] = ticks.back();
        return std::abs((p1 - p0) / (v1 - v0));
    }
};

ReadAxis read_axis(const Drawing& d, Qt::Orientation orientation) {
    ReadAxis axis;
    static const QRegularExpression number(QStringLiteral("^-?[0-9.]+(E[-+][0-9]+)?$"));
    // Tick marks: four pixels long, across the axis, outside the plot: under it for the
    // horizontal axis, left of it for the vertical one. A label belongs to the nearest of its
    // axis's marks on its side of the plot.
    QList<QPointF> marks; // where each starts, at the plot's edge
    for (const Polyline& line : d.lines) {
        if (line.points.size() != 2)
            continue;
        const QPointF a = line.points[0], b = line.points[1];
        if (orientation == Qt::Horizontal && a.x() == b.x() && b.y() - a.y() == 4)
            marks << a;
        if (orientation == Qt::Vertical && a.y() == b.y() && std::abs(b.x() - a.x()) == 4)
            marks << (a.x() > b.x() ? a : b);
    }
    for (const Text& t : d.texts) {
        if (!number.match(t.text).hasMatch() || std::isnan(t.at.x()) || marks.isEmpty())
            continue;
        const double bottom =
            std::max_element(marks.begin(), marks.end(), [](QPointF l, QPointF r) {
                return l.y() < r.y();
            })->y();
        const bool beside = orientation == Qt::Horizontal
                                ? t.at.y() >= marks[0].y()
                                : t.at.x() < marks[0].x() && t.at.y() < bottom;
        if (!beside)
            continue;
        const auto along = [orientation](QPointF p) {
            return orientation == Qt::Horizontal ? p.x() : p.y();
        };
        // The text's middle, in the drawing's font: its group starts at the text's top left.
        QFont font(QStringLiteral("Sans Serif"));
        font.setPixelSize(12);
        const QFontMetricsF metrics(font);
        const QPointF middle =
            t.at + QPointF(metrics.horizontalAdvance(t.text) / 2, metrics.height() / 2);
        const auto nearest =
            std::min_element(marks.begin(), marks.end(), [&](QPointF l, QPointF r) {
                return std::abs(along(l) - along(middle)) < std::abs(along(r) - along(middle));
            });
        axis.ticks.append({along(*nearest), t.text.toDouble()});
    }
    std::sort(axis.ticks.begin(), axis.ticks.end());
    axis.ticks.erase(std::unique(axis.ticks.begin(), axis.ticks.end()), axis.ticks.end());
    return axis;
}

const QColor curve_colour(0x20, 0x4a, 0x87);

} // namespace

class GraphExportTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { graph.reset(); }

    void svg_curve_on_the_parabola_data();
    void svg_curve_on_the_parabola();
    void pdf_one_page_of_the_size_chosen();
    void png_of_the_pixels_chosen();
    void clipboard_holds_image_and_drawing();
    void dialog_offers_the_screen_size();
    void saving_from_the_dialog();

private:
    void draw(const char* a, const char* b, const char* c) {
        mpq_class qa(a), qb(b), qc(c);
        qa.canonicalize();
        qb.canonicalize();
        qc.canonicalize();
        graph->show_parabola({qa, qb, qc, "x"});
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    std::unique_ptr<tarvexa::GraphWindow> graph;
};

void GraphExportTest::init() {
    graph = std::make_unique<tarvexa::GraphWindow>(nullptr);
    graph->resize(640, 480);
    graph->show();
    QVERIFY(QTest::qWaitForWindowExposed(graph.get()));
}

void GraphExportTest::svg_curve_on_the_parabola_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("c");
    QTest::addColumn<QSize>("size");
    QTest::newRow("two roots, as on screen") << "1"
                                             << "-5"
                                             << "6" << QSize(640, 480);
    QTest::newRow("surds, wide") << "1"
                                 << "-3"
                                 << "1" << QSize(1200, 500);
    QTest::newRow("opening downwards, small") << "-2"
                                              << "4"
                                              << "1" << QSize(400, 300);
    QTest::newRow("fractions") << "1/3"
                               << "-1/2"
                               << "1/7" << QSize(800, 600);
}

void GraphExportTest::svg_curve_on_the_parabola() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, c);
    QFETCH(QSize, size);
    draw(qPrintable(a), qPrintable(b), qPrintable(c));
    const Drawing d = read_svg(tarvexa::picture_svg(*graph, size));
    QCOMPARE(d.title, graph->picture_title());
    QCOMPARE(d.description, graph->picture_description());
    QVERIFY(d.title.startsWith("Graph of y = "));
    QVERIFY(d.description.contains("; x from "));

    const ReadAxis x = read_axis(d, Qt::Horizontal), y = read_axis(d, Qt::Vertical);
    QVERIFY2(x.ticks.size() >= 3 && y.ticks.size() >= 3,
             qPrintable(QString("%1 and %2 ticks").arg(x.ticks.size()).arg(y.ticks.size())));
    mpq_class qa(a.toStdString()), qb(b.toStdString()), qc(c.toStdString());
    qa.canonicalize();
    qb.canonicalize();
    qc.canonicalize();
    int checked = 0;
    for (const Polyline& line : d.lines) {
        if (line.stroke != curve_colour)
            continue;
        for (const QPointF& p : line.points) {
            // The distance from the curve, across it, in the drawing's pixels.
            const double vx = x.value_at(p.x()), vy = y.value_at(p.y());
            const mpq_class qx(vx);
            const double fy = mpq_class(qa * qx * qx + qb * qx + qc).get_d();
            const double slope =
                mpq_class(2 * qa * qx + qb).get_d() * y.pixels_per_unit() / x.pixels_per_unit();
            const double off = std::abs(vy - fy) * y.pixels_per_unit() / std::hypot(1.0, slope);
            QVERIFY2(
                off <= 1,
                qPrintable(QString("(%1, %2) is %3 px off the curve").arg(vx).arg(vy).arg(off)));
            ++checked;
        }
    }
    QVERIFY2(checked > 50, qPrintable(QString::number(checked)));
}

void GraphExportTest::pdf_one_page_of_the_size_chosen() {
    draw("1", "-3", "1");
    QTemporaryDir dir;
    for (const QSizeF mm : {QSizeF(160, 120), QSizeF(210, 297), QSizeF(90.5, 60)}) {
        const QString path = dir.filePath("graph.pdf");
        QString error;
        QVERIFY2(tarvexa::write_pdf(*graph, path, mm, &error), qPrintable(error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
        QCOMPARE(QString::fromLatin1(pdf).count(page), 1);
        static const QRegularExpression box(
            QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
        const QRegularExpressionMatch m = box.match(QString::fromLatin1(pdf));
        QVERIFY(m.hasMatch());
        QVERIFY(std::abs(m.captured(1).toDouble() - mm.width() * 72 / 25.4) <= 1);
        QVERIFY(std::abs(m.captured(2).toDouble() - mm.height() * 72 / 25.4) <= 1);
        QVERIFY(QString::fromLatin1(pdf).contains("/Title"));
    }
    // A file that cannot be written is said so, not left behind half made.
    QString error;
    QVERIFY(
        !tarvexa::write_pdf(*graph, dir.filePath("no/such/folder/graph.pdf"), {100, 80}, &error));
    QVERIFY(!error.isEmpty());
}

void GraphExportTest::png_of_the_pixels_chosen() {
    draw("1", "-5", "6");
    const QImage screen = graph->grab().toImage();
    QTemporaryDir dir;
    for (const QSize size : {QSize(640, 480), QSize(1920, 1440), QSize(800, 300)}) {
        const QString path = dir.filePath("graph.png");
        QString error;
        QVERIFY2(
            tarvexa::write_picture(*graph, {tarvexa::PictureFormat::png, size, {}, path}, &error),
            qPrintable(error));
        QImage image;
        QVERIFY(image.load(path, "PNG"));
        QCOMPARE(image.size(), size);
        // The curve is in it, in its colour.
        int curve = 0;
        for (int yy = 0; yy < image.height(); yy += 2)
            for (int xx = 0; xx < image.width(); xx += 2)
                if (image.pixelColor(xx, yy) == curve_colour)
                    ++curve;
        QVERIFY2(curve > 50, qPrintable(QString("%1 curve pixels").arg(curve)));
    }
    // The window is as it was.
    QCOMPARE(graph->grab().toImage(), screen);

    // Three times as large, the picture is drawn finer, not laid out larger: scaled back, it is
    // the screen's.
    const QSize on_screen = graph->picture_size();
    const QImage plot =
        graph->findChild<QWidget*>("graph")->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage fine = tarvexa::picture_image(*graph, on_screen * 3)
                            .scaled(plot.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_RGB32);
    double difference = 0;
    for (int yy = 0; yy < plot.height(); ++yy)
        for (int xx = 0; xx < plot.width(); ++xx) {
            const QColor a = plot.pixelColor(xx, yy), b = fine.pixelColor(xx, yy);
            difference += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                          std::abs(a.blue() - b.blue());
        }
    difference /= 3.0 * plot.width() * plot.height();
    QVERIFY2(difference < 2, qPrintable(QString("%1 a channel on average").arg(difference)));
}

void GraphExportTest::clipboard_holds_image_and_drawing() {
    draw("1", "-5", "6");
    QApplication::clipboard()->setMimeData(tarvexa::picture_mime(*graph));
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    QVERIFY(mime);
    QVERIFY(mime->hasImage());
    const QImage image = qvariant_cast<QImage>(mime->imageData());
    QCOMPARE(image.size(), (QSizeF(graph->picture_size()) * graph->devicePixelRatioF()).toSize());
    QVERIFY(mime->hasFormat("image/png"));
    const Drawing d = read_svg(mime->data("image/svg+xml"));
    QCOMPARE(d.title, QStringLiteral("Graph of y = x\u00b2 - 5x + 6"));
}

// Accepts the dialog once it is shown, as a user would, after `fill` has set its fields.
template <class Fill> void accept_export_dialog(Fill fill) {
    QTimer::singleShot(0, [fill] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("exportDialog") && w->isVisible()) {
                fill(*w);
                w->findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Save)->click();
                return;
            }
    });
}

void GraphExportTest::dialog_offers_the_screen_size() {
    draw("1", "-5", "6");
    tarvexa::ExportDialog dialog(graph.get(), QSize(600, 400), 2);
    auto* format = dialog.findChild<QComboBox*>("formatBox");
    auto* width = dialog.findChild<QSpinBox*>("widthBox");
    auto* height = dialog.findChild<QSpinBox*>("heightBox");
    auto* unit = dialog.findChild<QLabel*>("unitLabel");
    auto* path = dialog.findChild<QLineEdit*>("pathEdit");
    QVERIFY(format && width && height && unit && path);
    // An image gets the screen's own pixels, a drawing the picture's, a page the picture's size
    // on a screen of 96 pixels an inch.
    QCOMPARE(width->value(), 1200);
    QCOMPARE(height->value(), 800);
    QVERIFY(path->text().endsWith(".png"));
    format->setCurrentIndex(1);
    QCOMPARE(width->value(), 600);
    QVERIFY(path->text().endsWith(".svg"));
    format->setCurrentIndex(2);
    QCOMPARE(width->value(), 159);
    QCOMPARE(height->value(), 106);
    QCOMPARE(unit->text(), QStringLiteral("mm"));
    QVERIFY(path->text().endsWith(".pdf"));
    width->setValue(100);
    dialog.findChild<QPushButton*>("screenSizeButton")->click();
    QCOMPARE(width->value(), 159);
}

void GraphExportTest::saving_from_the_dialog() {
    draw("1", "-5", "6");
    QTemporaryDir dir;
    const QString file = dir.filePath("parabola.svg");
    accept_export_dialog([&file](QWidget& dialog) {
        dialog.findChild<QComboBox*>("formatBox")->setCurrentIndex(1);
        dialog.findChild<QLineEdit*>("pathEdit")->setText(file);
    });
    graph->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), graph.get());
    QTest::keyClick(graph.get(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(QFile::exists(file));
    QFile svg(file);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    QCOMPARE(read_svg(svg.readAll()).title, graph->picture_title());
    QVERIFY(graph->findChild<QLabel*>("graphStatus")->property("whole").toString().contains(file));
}

QTEST_MAIN(GraphExportTest)
#include "graph_export_test.moc"
