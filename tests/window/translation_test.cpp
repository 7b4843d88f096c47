// SPDX-License-Identifier: GPL-3.0-or-later
// The window in Ukrainian, with the translation installed as the program installs it for a
// Ukrainian locale: every text it shows comes from the translation, each fits its fixed place,
// the graph and Qt's own menus speak the same language, and so do the diagnostics.
#include "translation.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QFile>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QTextBrowser>
#include <QXmlStreamReader>

namespace {

// The translations of one .ts file: what each source text becomes.
struct Catalogue {
    QSet<QString> translations;
    QSet<QString> untranslated_sources; // sources whose translation reads differently

    // Whether `text` is a translation, its %1, %2… filled in with anything.
    bool translates(const QString& text) const {
        if (translations.contains(text))
            return true;
        for (const QString& t : translations) {
            if (!t.contains('%'))
                continue;
            QStringList pieces;
            for (const QString& piece : t.split(QRegularExpression("%[0-9]")))
                pieces << QRegularExpression::escape(piece);
            const QRegularExpression filled(
                QRegularExpression::anchoredPattern(pieces.join(QStringLiteral(".+"))));
            if (filled.match(text).hasMatch())
                return true;
        }
        return false;
    }
};

Catalogue read_catalogue(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QXmlStreamReader xml(&file);
    Catalogue c;
    QString source;
    bool numerus = false;
    const auto add = [&](const QString& translation) {
        c.translations.insert(translation);
        if (translation != source)
            c.untranslated_sources.insert(source);
    };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("message")) {
            numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation") && numerus) {
            // A text with a count has one translation for each plural form.
            while (xml.readNextStartElement())
                add(xml.readElementText());
        } else if (xml.name() == QLatin1String("translation")) {
            add(xml.readElementText());
        }
    }
    if (xml.hasError() || c.translations.isEmpty())
        qFatal("cannot parse %s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return c;
}

// Every text of the window a user sees or a screen reader reads, named by where it is.
QList<QPair<QString, QString>> shown_texts(Widget& window) {
    QList<QPair<QString, QString>> texts;
    const auto add = [&texts](const QString& where, const QString& text) {
        if (!text.isEmpty())
            texts.append({where, text});
    };
    add("window title", window.windowTitle());
    for (QAction* action : window.actions())
        add("action " + action->objectName(), action->text());
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith("qt_"))
            continue;
        const QString name = w->objectName();
        add(name + " tool tip", w->toolTip());
        add(name + " accessible name", w->accessibleName());
        add(name + " accessible description", w->accessibleDescription());
        if (auto* label = qobject_cast<QLabel*>(w))
            add(name, label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(name, button->text());
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            add(name, line->text());
            add(name + " placeholder", line->placeholderText());
        }
        if (auto* browser = qobject_cast<QTextBrowser*>(w)) {
            add(name, browser->toPlainText());
            add(name + " placeholder", browser->placeholderText());
        }
    }
    return texts;
}

// The room a widget of the form gives its text, and the width the text needs there.
struct Room {
    int needed, available;
};

Room room_of(QWidget* w, const QString& text) {
    const QFontMetrics metrics(w->font());
    const int advance = metrics.horizontalAdvance(text);
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return {button->sizeHint().width(), button->width()};
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        // Qt's line edit keeps a frame and two pixels on each side of its text.
        const int frame = line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, line);
        const QMargins margins = line->textMargins();
        return {advance,
                line->contentsRect().width() - 2 * frame - 4 - margins.left() - margins.right()};
    }
    if (auto* browser = qobject_cast<QTextBrowser*>(w))
        return {advance, browser->viewport()->width() -
                             2 * static_cast<int>(browser->document()->documentMargin())};
    if (auto* label = qobject_cast<QLabel*>(w))
        return {advance, label->contentsRect().width() - 2 * label->margin() - label->indent()};
    return {advance, w->width()};
}

} // namespace

class TranslationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void every_text_comes_from_the_translation();
    void every_text_fits_its_place();
    void graph_speaks_the_same_language();
    void graph_says_why_in_the_same_language();
    void standard_context_menu_is_translated();
    void diagnostics_follow_the_language_data();
    void diagnostics_follow_the_language();
    void status_line_in_the_same_language_data();
    void status_line_in_the_same_language();

private:
    void other_languages_keep_the_english_window();
    Catalogue catalogue;
};

void TranslationTest::initTestCase() {
    catalogue = read_catalogue(QStringLiteral(TARVEXA_UK_TS));
    other_languages_keep_the_english_window();
}

// Run first, from initTestCase, so that every test after it, run alone or not, sees the
// Ukrainian window: a locale tarvexa has no translation for installs nothing.
void TranslationTest::other_languages_keep_the_english_window() {
    for (const QLocale& locale :
         {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
          QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::Russian, QLocale::Russia)})
        QVERIFY2(!tarvexa::install_translations(*qApp, locale), qPrintable(locale.name()));
    QCOMPARE(QCoreApplication::translate("Widget", "Calculate"), QStringLiteral("Calculate"));
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Copy"));

    QVERIFY(tarvexa::install_translations(*qApp, QLocale(QLocale::Ukrainian, QLocale::Ukraine)));
    QCOMPARE(QCoreApplication::translate("Widget", "Calculate"), QStringLiteral("Обчислити"));
}

void TranslationTest::every_text_comes_from_the_translation() {
    const auto window = open_window();
    calculate(*window, "1 -5 6", "x", false); // the root captions rewritten by a pass too
    for (const auto& [where, text] : shown_texts(*window)) {
        // Results are numbers, not words, and a result box's tool tip shows its whole result;
        // so are the exact roots on the status line (its words are checked below).
        if (where.startsWith("textBrowser_") && !where.endsWith("placeholder") &&
            !where.contains("accessible"))
            continue;
        if (where == "label_d0" || where == "lineEdit_abc" || where.startsWith("label_status"))
            continue;
        QVERIFY2(!catalogue.untranslated_sources.contains(text),
                 qPrintable(where + " still shows the English \"" + text + "\""));
        QVERIFY2(catalogue.translates(text),
                 qPrintable(where + " shows \"" + text + "\", which is no translation"));
    }
    QCOMPARE(window->windowTitle(), QStringLiteral("Tarvexa"));
    QCOMPARE(child<QPushButton>(*window, "pushButton_calc")->text(), QStringLiteral("Обчислити"));
    QCOMPARE(child<QCheckBox>(*window, "checkBox_frc")->text(), QStringLiteral("Дроби"));
    QCOMPARE(child<QLabel>(*window, "label_var")->text(), QStringLiteral("Змінна"));
    QCOMPARE(child<QTextBrowser>(*window, "textBrowser_multipliers")->placeholderText(),
             QStringLiteral("Множники"));
    QCOMPARE(window->actions().value(0)->text(), QStringLiteral("Графік"));
}

// The form is fixed: a longer Ukrainian word would be cut, never given more room.
void TranslationTest::every_text_fits_its_place() {
    const auto window = open_window();
    for (const auto& [where, text] : shown_texts(*window)) {
        if (where.contains("tool tip") || where.contains("accessible") ||
            where.startsWith("action") || where == "window title")
            continue;
        auto* w = window->findChild<QWidget*>(where.section(' ', 0, 0));
        QVERIFY2(w, qPrintable(where));
        const Room room = room_of(w, text);
        QVERIFY2(room.needed <= room.available, qPrintable(QString("%1 \"%2\" needs %3 px of %4")
                                                               .arg(where, text)
                                                               .arg(room.needed)
                                                               .arg(room.available)));
    }
}

void TranslationTest::graph_speaks_the_same_language() {
    const auto window = open_window();
    calculate(*window, "1 -5 6", "x", false);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(child<QLineEdit>(*window, "lineEdit_abc"), Qt::Key_G, Qt::ControlModifier);
    auto* graph = window->findChild<QWidget*>(QStringLiteral("graphWindow"));
    QVERIFY(graph);
    QCOMPARE(graph->windowTitle(), QStringLiteral("Графік Tarvexa"));
    auto* view = graph->findChild<QChartView*>(QStringLiteral("graph"));
    QVERIFY(view);
    QCOMPARE(view->accessibleName(), QStringLiteral("Графік y = x² - 5x + 6"));
    QCOMPARE(view->accessibleDescription(),
             QStringLiteral("Парабола з вітками вгору, перетинає вісь у точках 2 і 3, мінімум у "
                            "точці (5/2, \u22121/4), перетин з віссю y у точці (0, 6); x від "
                            "\u22120.8 до 6, y від \u22121 до 6"));
    // The marks' labels are the window's own text items, each on a box tagged "markLabel".
    QStringList labels;
    for (QGraphicsItem* box : view->chart()->childItems())
        if (box->data(0).toString() == QStringLiteral("markLabel"))
            for (QGraphicsItem* child : box->childItems())
                if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(child))
                    labels << text->text();
    for (const QString& label :
         {QStringLiteral("мінімум (5/2, \u22121/4)"), QStringLiteral("перетин з віссю y (0, 6)"),
          QStringLiteral("вісь симетрії x = 5/2")})
        QVERIFY2(labels.contains(label), qPrintable(labels.join(", ")));
    // What the trace says, on the status line and to a screen reader.
    auto* status = graph->findChild<QLabel*>(QStringLiteral("graphStatus"));
    QVERIFY(status);
    graph->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), graph);
    QTest::keyClick(view, Qt::Key_T);
    QCOMPARE(status->property("whole").toString(),
             QStringLiteral("вершина, мінімум, x = 5/2, y = \u22121/4"));
    QTest::keyClick(view, Qt::Key_Tab);
    QCOMPARE(status->property("whole").toString(), QStringLiteral("корінь, x = 3, y = 0"));
    QTest::keyClick(view, Qt::Key_Escape);
    QCOMPARE(status->text(), QStringLiteral("трасування завершено"));
    QCOMPARE(graph->findChild<QPushButton*>(QStringLiteral("graphFit"))->text(),
             QStringLiteral("охопити корені"));
    graph->close();
}

// Whatever leaves the graph empty is said in the window's language: nothing solved yet, a
// picture a double cannot draw, a failed pass.
void TranslationTest::graph_says_why_in_the_same_language() {
    const auto window = open_window();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(child<QLineEdit>(*window, "lineEdit_abc"), Qt::Key_G, Qt::ControlModifier);
    auto* graph = window->findChild<QWidget*>(QStringLiteral("graphWindow"));
    QVERIFY(graph);
    auto* reason = graph->findChild<QLabel*>(QStringLiteral("graphReason"));
    QVERIFY(reason);
    QCOMPARE(reason->text(),
             QStringLiteral("Малювати поки нічого: введіть a b c і натисніть «Обчислити»"));

    // Two roots that are one double.
    calculate(*window, "1 -200000000000000000002 10000000000000000000200000000000000000000", "x",
              true);
    QVERIFY(
        reason->text().startsWith(QStringLiteral("неможливо намалювати в читабельному масштабі")));

    calculate(*window, "0 1 2", "x", false);
    QCOMPARE(reason->text(), QStringLiteral("a = 0: це не квадратне рівняння"));
    graph->close();
}

// Qt's own texts come from qt6-translations-l10n, which the package recommends.
void TranslationTest::standard_context_menu_is_translated() {
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_uk.qm"))
        QSKIP("no qtbase_uk.qm: qt6-translations-l10n is not installed");
    const auto window = open_window();
    std::unique_ptr<QMenu> menu(
        child<QLineEdit>(*window, "lineEdit_abc")->createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().section('\t', 0, 0); // without the shortcut
    QVERIFY2(texts.contains(QStringLiteral("&Копіювати")), qPrintable(texts.join(", ")));
    QVERIFY2(texts.contains(QStringLiteral("Виділити все")), qPrintable(texts.join(", ")));
    QVERIFY2(!texts.contains(QStringLiteral("&Copy")), qPrintable(texts.join(", ")));
}

void TranslationTest::diagnostics_follow_the_language_data() {
    QTest::addColumn<QString>("abc");
    QTest::addColumn<bool>("fractions");
    QTest::addColumn<QString>("line");

    QTest::newRow("two values") << "1 2" << false << "tarvexa: потрібно три числа a b c: 1 2\n";
    QTest::newRow("nothing") << "" << false << "tarvexa: потрібно три числа a b c\n";
    QTest::newRow("not a number") << "1 x 3" << false << "tarvexa: не число: x\n";
    QTest::newRow("decimal comma")
        << "1,5 2 3" << false << "tarvexa: не число: 1,5 (потрібна крапка: 1.5)\n";
    QTest::newRow("not finite") << "1 -Infinity 3" << false
                                << "tarvexa: не скінченне число: -Infinity\n";
    QTest::newRow("too long") << QString(Widget::max_abc_length + 1, '1') << false
                              << "tarvexa: рядок задовгий: понад 100000 символів\n";
    QTest::newRow("a = 0, decimal")
        << "0 -1 1" << false << "tarvexa: a = 0: це не квадратне рівняння\n";
    QTest::newRow("a = 0 and zero dividend, decimal")
        << "0 1 2" << false << "tarvexa: a = 0: це не квадратне рівняння\n";
    QTest::newRow("a = 0, fractions")
        << "0 1 2" << true << "tarvexa: a = 0: це не квадратне рівняння\n";
    QTest::newRow("two relations") << "1 < x^2 < 4" << false << "tarvexa: два знаки нерівності\n";
    QTest::newRow("linear inequality")
        << "2x < 4" << false << "tarvexa: a скорочується: це не квадратна нерівність\n";
    QTest::newRow("nothing after a relation")
        << "x^2 >=" << false << "tarvexa: нічого після '>='\n";
    QTest::newRow("fraction D beyond the double range")
        << "1 " + QString("1") + QString(400, '0') + " 1" << true
        << "tarvexa: завелике для числа подвійної точності: 1 1" + QString(57, '0') +
               "... (405 characters)\n";
}

// The failure's line on standard error and in the status line, in the window's language.
void TranslationTest::diagnostics_follow_the_language() {
    QFETCH(QString, abc);
    QFETCH(bool, fractions);
    QFETCH(QString, line);
    const auto window = open_window();
    // The words are under test, not the typing: a hundred thousand key presses would only be
    // slow.
    calculate(*window, "", "x", fractions);
    child<QLineEdit>(*window, "lineEdit_abc")->setText(abc);
    StderrCapture capture;
    QTest::mouseClick(child<QPushButton>(*window, "pushButton_calc"), Qt::LeftButton);
    QCOMPARE(capture.text(), line);
    QCOMPARE("tarvexa: " + child<tarvexa::StatusLine>(*window, "statusLine")->text() + "\n", line);
}

void TranslationTest::status_line_in_the_same_language_data() {
    QTest::addColumn<QString>("abc");
    QTest::addColumn<QString>("said");
    QTest::newRow("two roots") << "1 -5 6"
                               << "x₁ = 3, x₂ = 2";
    QTest::newRow("surds") << "1 -3 1"
                           << "x = (3 ± √5)/2";
    QTest::newRow("one root") << "1 2 1"
                              << "x = −1, двократний корінь";
    QTest::newRow("no real roots") << "1 2 5"
                                   << "x = −1 ± 2i, дійсних коренів немає";
    // An inequality's set, its intervals' ends parted by a semicolon as Ukrainian schools part
    // them.
    QTest::newRow("between") << "x^2 - 5x + 6 < 0"
                             << "x² − 5x + 6 < 0: 2 < x < 3, тобто (2; 3)";
    QTest::newRow("outside") << "1 -5 6 >= 0"
                             << "x ≤ 2 або x ≥ 3, тобто (−∞; 2] ∪ [3; +∞)";
    QTest::newRow("every x") << "x^2 + 1 > 0"
                             << "x² + 1 > 0: усі x, тобто (−∞; +∞)";
    QTest::newRow("no x") << "x^2 + 1 < 0"
                          << "x² + 1 < 0: жодного x, тобто ∅";
}

void TranslationTest::status_line_in_the_same_language() {
    QFETCH(QString, abc);
    QFETCH(QString, said);
    const auto window = open_window();
    calculate(*window, abc, "x", false);
    QCOMPARE(child<tarvexa::StatusLine>(*window, "statusLine")->text(), said);
    QCOMPARE(child<QLabel>(*window, "label_status")->text(), said);
}

QTEST_MAIN(TranslationTest)
#include "translation_test.moc"
