// SPDX-License-Identifier: GPL-3.0-or-later
// The graph's pgfplots code must typeset and draw the picture on screen: each case goes into the
// minimal document the working's LaTeX copy is typeset in, \documentclass[a4paper]{article} with
// the preamble the code's first line names, which pdflatex typesets with -halt-on-error; its log
// may hold no error and no box wider than the page by more than 1 pt, and the code's curve,
// read through its own tick labels, must lie on y = f(x) with its marks at the special points.
// Without pdflatex (Debian's texlive-latex-base) or pgfplots (texlive-pictures) the test says so
// and reports itself skipped (status 77); without Cyrillic fonts and babel's Ukrainian
// (texlive-lang-cyrillic) it skips the cases that need them. With TARVEXA_KEEP_LATEX=<dir> the
// documents and PDFs are kept there.
#include "graph_window.h"

#include <QApplication>
#include <QChartView>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gmpxx.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int skipped = 77;
constexpr int pdflatex_timeout_ms = 120'000;
// A box may stick out this far: TeX reports overfull boxes to a hundredth of a point.
constexpr double overfull_allowed_pt = 1.0;
// The curve's samples must lie this close to the curve, as a share of the plot's height: about
// a pixel of a plot 380 pt high.
constexpr double curve_tolerance = 1.0 / 500;

struct Case {
    const char* name;
    std::string a, b, c;
    QString var = QStringLiteral("x");
    bool ukrainian = false;
    int zoom_in = 0; // key presses of + about the vertex, traced, after the automatic view
};

std::string digits(const char* lead, std::size_t zeros) {
    return lead + std::string(zeros, '0');
}

std::vector<Case> cases() {
    return {
        {"two roots", "1", "-5", "6"},
        {"surd roots", "1", "-3", "1"},
        {"roots of fraction coefficients", "1/3", "-1/2", "1/7"},
        {"a tiny a", "1/100000000000000000000", "1", "1"},
        {"long vertex", "123456789", "987654321", "-111111111"},
        {"downwards, no roots", "-2", "4", "-5"},
        {"far from 0", "1", "-20000000000", "99999999999999999999"},
        {"heights in units of 1E+400", digits("1", 400), digits("2", 400), digits("1", 400)},
        {"roots 1E-300 apart", digits("1", 300), "-1", "0"},
        {"zoomed in", "1", "-3", "1", "x", false, 3},
        {"a long variable name", "2", "-7", "3", "height_of_the_ball_above_the_ground"},
        {"a Cyrillic variable", "1", "-3", "1", QStringLiteral("т")},
        {"in Ukrainian", "1", "-3", "1", "x", true},
        {"in Ukrainian, no roots", "-2", "4", "-5", "x", true},
    };
}

mpq_class fraction(const std::string& text) {
    mpq_class v(text);
    v.canonicalize();
    return v;
}

// Whether TeX finds all of these files.
bool tex_has(const QStringList& files) {
    QProcess which;
    which.start(QStringLiteral("kpsewhich"), files);
    if (!which.waitForFinished(pdflatex_timeout_ms) || which.exitCode() != 0)
        return false;
    return QString::fromUtf8(which.readAllStandardOutput())
               .split('\n', Qt::SkipEmptyParts)
               .size() == files.size();
}

// The preamble the code's first line names.
QString preamble_of(const QString& latex) {
    const QString first = latex.section('\n', 0, 0);
    const qsizetype at = first.indexOf(QStringLiteral("\\usepackage"));
    return first.startsWith('%') && at >= 0 ? first.mid(at) : QString();
}

// What is wrong in a pdflatex log: errors, and boxes wider than the page.
QStringList faults_in(const QString& log) {
    QStringList faults;
    static const QRegularExpression error(QStringLiteral("^! .*$"),
                                          QRegularExpression::MultilineOption);
    for (auto m = error.globalMatch(log); m.hasNext();)
        faults << m.next().captured(0);
    static const QRegularExpression overfull(
        QStringLiteral("Overfull \\\\[hv]box \\(([0-9.]+)pt too (wide|high)\\)[^\n]*"));
    for (auto m = overfull.globalMatch(log); m.hasNext();) {
        const QRegularExpressionMatch found = m.next();
        if (found.captured(1).toDouble() > overfull_allowed_pt)
            faults << found.captured(0);
    }
    return faults;
}

// A tick label's number as a reader reads it: "$-1.5$", "$2.5\mathrm{E}{-301}$".
double tick_number(QString label) {
    label.remove('$');
    label.replace(QStringLiteral("\\mathrm{E}{"), QStringLiteral("E"));
    label.remove('}');
    return label.toDouble();
}

// One axis of the code: where its ticks stand and what they read, counted from the offset its
// label names ("$x - 10000000000$").
struct ReadAxis {
    std::vector<std::pair<double, double>> ticks;
    double offset = 0;
    double min = 0, max = 0;
    double value_at(double at) const {
        const auto& [p0, v0] = ticks.front();
        const auto& [p1, v1] = ticks.back();
        return offset + v0 + (at - p0) * (v1 - v0) / (p1 - p0);
    }
    double unit() const { // the value of the axis's whole length
        const auto& [p0, v0] = ticks.front();
        const auto& [p1, v1] = ticks.back();
        return std::abs((max - min) * (v1 - v0) / (p1 - p0));
    }
};

ReadAxis read_axis(const QString& code, char name, QStringList& faults) {
    ReadAxis axis;
    const QString n(name);
    const QRegularExpression range(n + "min=([-0-9.e]+), " + n + "max=([-0-9.e]+)");
    const QRegularExpression ticks(n + "tick=\\{([^}]*)\\}, " + n + "ticklabels=\\{(.*)\\},\\n");
    const QRegularExpression label(n + "label=\\{\\$[^$ ]*( [-+] )?([^$]*)\\$\\}");
    const auto r = range.match(code), t = ticks.match(code), l = label.match(code);
    if (!r.hasMatch() || !t.hasMatch() || !l.hasMatch()) {
        faults << QStringLiteral("no %1 axis to read").arg(name);
        return axis;
    }
    axis.min = r.captured(1).toDouble();
    axis.max = r.captured(2).toDouble();
    const QStringList where = t.captured(1).split(',');
    static const QRegularExpression one(QStringLiteral("\\{(\\$[^$]*\\$)\\}"));
    QStringList labels;
    for (auto m = one.globalMatch(t.captured(2)); m.hasNext();)
        labels << m.next().captured(1);
    if (where.size() != labels.size() || where.size() < 2) {
        faults << QStringLiteral("%1 ticks that do not pair with their labels").arg(name);
        return axis;
    }
    for (qsizetype i = 0; i < where.size(); ++i)
        axis.ticks.push_back({where[i].toDouble(), tick_number(labels[i])});
    if (l.captured(1).contains('-'))
        axis.offset = tick_number(l.captured(2));
    else if (l.captured(1).contains('+'))
        axis.offset = -tick_number(l.captured(2));
    return axis;
}

// The curve's samples and the marks, read back through the ticks, on y = f(x); heights counted
// in units of 10^e where the vertical axis says so.
QStringList drawing_faults(const QString& code, const Case& c) {
    QStringList faults;
    const ReadAxis x = read_axis(code, 'x', faults), y = read_axis(code, 'y', faults);
    if (!faults.isEmpty())
        return faults;
    int exponent = 0;
    static const QRegularExpression scaled(
        QStringLiteral("ylabel=\\{\\$y / 1\\\\mathrm\\{E\\}\\{([-+][0-9]+)\\}"));
    if (const auto m = scaled.match(code); m.hasMatch())
        exponent = m.captured(1).toInt();
    const mpq_class a = fraction(c.a), b = fraction(c.b), cc = fraction(c.c);
    const auto f = [&](double at_x) {
        const mpq_class qx(at_x);
        mpq_class v = a * qx * qx + b * qx + cc;
        mpz_class ten;
        mpz_ui_pow_ui(ten.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(exponent)));
        if (exponent > 0)
            v /= ten;
        else
            v *= ten;
        return v.get_d();
    };
    static const QRegularExpression plot(
        QStringLiteral("\\\\addplot\\[([^\\]]*)\\] coordinates \\{([^}]*)\\};"));
    static const QRegularExpression point(QStringLiteral("\\(([-0-9.e]+),([-0-9.e]+)\\)"));
    int samples = 0;
    for (auto m = plot.globalMatch(code); m.hasNext();) {
        const QRegularExpressionMatch found = m.next();
        const bool curve = found.captured(1).contains("line width");
        const bool mark = found.captured(1).contains("only marks");
        if (!curve && !mark)
            continue;
        for (auto p = point.globalMatch(found.captured(2)); p.hasNext();) {
            const QRegularExpressionMatch xy = p.next();
            const double vx = x.value_at(xy.captured(1).toDouble());
            const double vy = y.value_at(xy.captured(2).toDouble());
            // Across the curve, as a share of the plot's height.
            const double slope =
                (f(vx + x.unit() * 1e-6) - f(vx)) / (x.unit() * 1e-6) * x.unit() / y.unit();
            const double off = std::abs(vy - f(vx)) / y.unit() / std::hypot(1.0, slope);
            if (off > curve_tolerance * (mark ? 3 : 1))
                faults << QStringLiteral("(%1, %2) lies %3 of the height off the curve")
                              .arg(vx)
                              .arg(vy)
                              .arg(off);
            samples += curve;
        }
    }
    if (samples < 50)
        faults << QStringLiteral("%1 samples of the curve").arg(samples);
    return faults;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString pdflatex = QStandardPaths::findExecutable(QStringLiteral("pdflatex"));
    if (pdflatex.isEmpty()) {
        std::puts("SKIP: pdflatex is not installed (Debian package texlive-latex-base)");
        return skipped;
    }
    if (!tex_has({QStringLiteral("pgfplots.sty")})) {
        std::puts("SKIP: pgfplots is not installed (Debian package texlive-pictures)");
        return skipped;
    }
    QTemporaryDir temporary;
    const QString kept = qEnvironmentVariable("TARVEXA_KEEP_LATEX");
    const QString dir = kept.isEmpty() ? temporary.path() : kept;
    if (!QDir().mkpath(dir)) {
        std::puts("FAIL: no directory for the documents");
        return 1;
    }
    QTranslator ukrainian;
    if (!ukrainian.load(QLocale(QLocale::Ukrainian, QLocale::Ukraine), QStringLiteral("tarvexa"),
                        QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        std::puts("FAIL: no Ukrainian translation in the resources");
        return 1;
    }
    const bool has_cyrillic =
        tex_has({QStringLiteral("t2aenc.def"), QStringLiteral("ukraineb.ldf")});
    int failures = 0;
    int n = 0;
    qint64 pdflatex_ms = 0;
    for (const Case& c : cases()) {
        const bool cyrillic = c.ukrainian || std::any_of(c.var.begin(), c.var.end(), [](QChar ch) {
                                  return ch.unicode() >= 0x0400 && ch.unicode() <= 0x04ff;
                              });
        if (cyrillic && !has_cyrillic) {
            std::printf("SKIP: %s: no Cyrillic fonts or Ukrainian babel (Debian package "
                        "texlive-lang-cyrillic)\n",
                        c.name);
            continue;
        }
        if (c.ukrainian)
            QCoreApplication::installTranslator(&ukrainian);
        auto graph = std::make_unique<tarvexa::GraphWindow>(nullptr);
        graph->resize(640, 480);
        graph->show();
        if (!QTest::qWaitForWindowExposed(graph.get())) {
            std::puts("FAIL: the graph was never exposed");
            return 1;
        }
        graph->show_parabola({fraction(c.a), fraction(c.b), fraction(c.c), c.var.toStdString()});
        if (c.zoom_in > 0) {
            graph->activateWindow();
            if (!QTest::qWaitForWindowActive(graph.get())) {
                std::puts("FAIL: the graph never became active");
                return 1;
            }
            QTest::keyClick(graph.get(), Qt::Key_T);
            for (int i = 0; i < c.zoom_in; ++i)
                QTest::keyClick(graph->findChild<QChartView*>("graph"), Qt::Key_Plus);
        }
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        const QString code = graph->pgfplots();
        graph.reset();
        QCoreApplication::removeTranslator(&ukrainian);

        const QString base = QStringLiteral("graph%1").arg(n++, 2, 10, QLatin1Char('0'));
        QFile tex(dir + '/' + base + ".tex");
        if (!tex.open(QIODevice::WriteOnly)) {
            std::printf("FAIL: %s: cannot write %s\n", c.name, qPrintable(tex.fileName()));
            return 1;
        }
        const QString preamble = preamble_of(code);
        tex.write(("\\documentclass[a4paper]{article}\n" + preamble + "\n\\begin{document}\n" +
                   code + "\\end{document}\n")
                      .toUtf8());
        tex.close();

        QProcess run;
        run.setWorkingDirectory(dir);
        run.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer clock;
        clock.start();
        run.start(pdflatex, {"-halt-on-error", "-interaction=nonstopmode", base + ".tex"});
        const bool finished = run.waitForFinished(pdflatex_timeout_ms);
        pdflatex_ms += clock.elapsed();
        run.readAll();
        QFile log_file(dir + '/' + base + ".log");
        const QString log = log_file.open(QIODevice::ReadOnly)
                                ? QString::fromUtf8(log_file.readAll())
                                : QStringLiteral("! no log");
        QStringList faults = faults_in(log);
        if (preamble.isEmpty())
            faults << QStringLiteral("the first line names no preamble");
        if (!finished || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
            faults << QStringLiteral("pdflatex failed");
        faults << drawing_faults(code, c);
        if (faults.isEmpty()) {
            std::printf("PASS: %s\n", c.name);
            continue;
        }
        ++failures;
        faults.erase(faults.begin() + std::min<qsizetype>(faults.size(), 10), faults.end());
        std::printf("FAIL: %s (%s.tex):\n  %s\n", c.name, qPrintable(base),
                    qPrintable(faults.join(QStringLiteral("\n  "))));
    }
    std::printf("%d cases, %d failed; pdflatex took %.1f s in all\n", n, failures,
                static_cast<double>(pdflatex_ms) / 1000);
    return failures == 0 ? 0 : 1;
}
