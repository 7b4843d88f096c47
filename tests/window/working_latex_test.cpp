// SPDX-License-Identifier: GPL-3.0-or-later
// The working's LaTeX must typeset, and fit an A4 page: each case goes into a minimal document,
// \documentclass[a4paper]{article} with the preamble the copy's first line names and the copy
// of each method one after the other, that pdflatex typesets with -halt-on-error; its log may
// hold no error and no line wider than the page by more than 1 pt, each fault told with the
// method whose lines hold it. The root boxes are what the window shows for the case, solved as
// the window solves it. Without pdflatex (Debian's texlive-latex-base), or without the Cyrillic
// fonts and babel's Ukrainian (texlive-lang-cyrillic) for the cases that need them, the machine
// cannot run the test: it says so and exits 69 (EX_UNAVAILABLE), apart from a failure of the
// LaTeX itself (status 1). With TARVEXA_KEEP_LATEX=<dir> the documents and PDFs are kept there.
#include "factored_form.h"
#include "number_text.h"
#include "solver.h"
#include "working_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <algorithm>
#include <cstdio>
#include <gmpxx.h>
#include <string>
#include <vector>

namespace {

constexpr int machine_error = 69;
constexpr int pdflatex_timeout_ms = 120'000;
// A line may stick out this far: TeX reports overfull boxes to a hundredth of a point.
constexpr double overfull_allowed_pt = 1.0;

enum class Boxes { none, decimals, fractions };

struct Case {
    const char* name;
    std::string a, b, c;
    QString var = QStringLiteral("x");
    Boxes boxes = Boxes::decimals;
    bool ukrainian = false;
    nelmora::Relation relation = nelmora::Relation::equals; ///< an inequality's
};

// Digits that look like a typed number: no run of one digit that TeX would break the same way.
std::string digits(std::size_t n, unsigned seed) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += static_cast<char>('1' + (seed * 7 + i * 13 + i * i) % 9);
    return s;
}

template <class N>
void add_boxes(tarvexa::WorkingInput& in, const mpz_class& a, const mpz_class& b,
               const mpz_class& c, nelmora::NumberKind<N> kind) {
    const nelmora::DiscrResult<N> res = nelmora::discriminant(a, b, c, kind, nelmora::full_output);
    for (const N& x : res.Xs)
        in.root_boxes << QString::fromStdString(nelmora::trim_number(x.to_string()));
    if (res.discr.sign() >= 0)
        in.factored_box =
            QString::fromStdString(nelmora::to_multipliers(a, res.Xs, in.var.toStdString()));
}

// The working's input as the window gives it for integers; fractions are passed as they are.
tarvexa::WorkingInput input_of(const Case& c) {
    mpq_class a(c.a), b(c.b), cc(c.c);
    a.canonicalize();
    b.canonicalize();
    cc.canonicalize();
    tarvexa::WorkingInput in{a, b, cc, c.var, {}, {}, c.relation};
    const bool integers = a.get_den() == 1 && b.get_den() == 1 && cc.get_den() == 1;
    if (integers && c.boxes == Boxes::decimals)
        add_boxes(in, a.get_num(), b.get_num(), cc.get_num(), nelmora::kind::Dec);
    else if (integers && c.boxes == Boxes::fractions)
        add_boxes(in, a.get_num(), b.get_num(), cc.get_num(), nelmora::kind::Frc);
    return in;
}

// Products and sums of long integers written out, for coefficients built from chosen roots.
std::string mul(const std::string& a, const std::string& b) {
    return mpz_class(mpz_class(a) * mpz_class(b)).get_str();
}

std::string sum(const std::string& a, const std::string& b) {
    return mpz_class(mpz_class(a) + mpz_class(b)).get_str();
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

bool cyrillic(const Case& c) {
    return c.ukrainian || std::any_of(c.var.begin(), c.var.end(), [](QChar ch) {
               return ch.unicode() >= 0x0400 && ch.unicode() <= 0x04ff;
           });
}

// The preamble the copy's first line names.
QString preamble_of(const QString& latex) {
    const QString first = latex.section('\n', 0, 0);
    const qsizetype at = first.indexOf(QStringLiteral("\\usepackage"));
    return first.startsWith('%') && at >= 0 ? first.mid(at) : QString();
}

// Where each method's copy starts in the document, by its first line.
struct Part {
    int first_line;
    QString method;
};

// The method whose lines hold the document's line `line`.
QString method_at(const std::vector<Part>& parts, int line) {
    QString method = QStringLiteral("the preamble");
    for (const Part& p : parts)
        if (line >= p.first_line)
            method = p.method;
    return method;
}

// What is wrong in a pdflatex log: errors, and lines wider than the page, each with the method
// its line lies in.
QStringList faults_in(const QString& log, const std::vector<Part>& parts) {
    QStringList faults;
    static const QRegularExpression error(QStringLiteral("^! .*$(?:\\n(?:.*\\n)*?l\\.([0-9]+))?"),
                                          QRegularExpression::MultilineOption);
    for (auto m = error.globalMatch(log); m.hasNext();) {
        const QRegularExpressionMatch found = m.next();
        faults << method_at(parts, found.captured(1).toInt()) + ": " +
                      found.captured(0).section('\n', 0, 0);
    }
    static const QRegularExpression overfull(
        QStringLiteral("Overfull \\\\hbox \\(([0-9.]+)pt too wide\\)[^\n]*?lines? ([0-9]+)[^\n]*"));
    for (auto m = overfull.globalMatch(log); m.hasNext();) {
        const QRegularExpressionMatch found = m.next();
        if (found.captured(1).toDouble() > overfull_allowed_pt)
            faults << method_at(parts, found.captured(2).toInt()) + ": " + found.captured(0);
    }
    return faults;
}

std::vector<Case> cases() {
    const std::string d30 = digits(30, 1), d100 = digits(100, 2), d1000 = digits(1000, 3);
    const QString long_name = QStringLiteral("height_of_the_ball_above_the_ground_in_metres");
    return {
        {"surd roots", "1", "-3", "1"},
        {"surd roots, in Ukrainian", "1", "-3", "1", "x", Boxes::decimals, true},
        {"±i", "1", "0", "1"},
        {"±i/2", "4", "0", "1"},
        {"±i√3", "1", "0", "3"},
        {"±i√6/2", "2", "0", "3"},
        {"complex roots", "1", "2", "5"},
        {"complex surd roots, named variable", "3", "1", "1", "t"},
        {"complex roots, in Ukrainian", "2", "0", "3", "x", Boxes::decimals, true},
        {"double root", "9", "6", "1"},
        {"double root at 0", "4", "0", "0"},
        {"no rational part over a denominator", "5", "0", "-3"},
        {"fraction roots, a < 0", "-6", "5", "-1", "y", Boxes::fractions},
        {"fraction coefficients", "1/2", "1/3", "-1/5"},
        {"negative a, surd", "-1", "1", "1"},
        {"long variable name", "2", "-7", "3", long_name},
        {"a variable LaTeX would misread", "2", "0", "-8", QStringLiteral("a_b#%&{}~^\\$<|>")},
        {"a Cyrillic variable", "1", "-3", "1", QStringLiteral("т")},
        {"30-digit coefficients", d30, "-" + d30, "1"},
        {"30-digit coefficients, fractions", "1", d30, "1", "x", Boxes::fractions},
        {"100-digit coefficients", d100, d100, "-" + d100},
        {"100-digit coefficients, fractions", "3", "1" + d100, "-7", "x", Boxes::fractions},
        {"100-digit coefficients, in Ukrainian", "-" + d100, "1", d100, "x", Boxes::decimals, true},
        {"1000-digit coefficients", d1000, "-" + d1000, "-1"},
        {"1000-digit coefficients, complex", d1000, "1", d1000},
        // Fractions need D within a double's range.
        {"150-digit coefficients, fractions", "1", digits(150, 4), "5", "x", Boxes::fractions},
        // Factoring's roads, with numbers long enough to break their lines.
        {"grouping", "6", "-7", "-20"},
        {"grouping, 30-digit roots", mul("3", d30), sum(mul("-3", d30), d30), mul("-" + d30, d30)},
        {"grouping, 100-digit roots, in Ukrainian", mul("7", d100), sum(mul("-7", d100), "2"),
         mul("-2", d100), "x", Boxes::decimals, true},
        {"Vieta's theorem after the denominator", "1/10", "-1/2", "3/5"},
        {"Vieta's theorem, in Ukrainian", "1", "-5", "6", "x", Boxes::decimals, true},
        {"difference of squares, long name", "4", "0", "-9", long_name},
        {"perfect square, 100 digits", "1", mul("2", d100), mul(d100, d100)},
        {"common factor, 1000 digits", "1", "-" + d1000, "0"},
        // Inequalities: the lines after the roots, each form of the set.
        {"inequality outside surds", "1", "-3", "1", "x", Boxes::decimals, false,
         nelmora::Relation::greater_equal},
        {"inequality between, in Ukrainian", "-2", "3", "5", "x", Boxes::decimals, true,
         nelmora::Relation::greater},
        {"inequality all but a double root, long name", "1", "-6", "9", long_name, Boxes::decimals,
         false, nelmora::Relation::greater},
        {"inequality a double root alone, in Ukrainian", "4", "-4", "1", "x", Boxes::fractions,
         true, nelmora::Relation::less_equal},
        {"inequality every x", "1", "0", "1", "x", Boxes::decimals, false,
         nelmora::Relation::greater},
        {"inequality no x, in Ukrainian", "1", "0", "1", "t", Boxes::decimals, true,
         nelmora::Relation::less},
        {"inequality, 100-digit ends", d100, d100, "-" + d100, "x", Boxes::decimals, false,
         nelmora::Relation::less_equal},
    };
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QString pdflatex = QStandardPaths::findExecutable(QStringLiteral("pdflatex"));
    if (pdflatex.isEmpty()) {
        std::puts("MACHINE ERROR: pdflatex not found (Debian package texlive-latex-base); the "
                  "LaTeX was not checked");
        return machine_error;
    }
    QTemporaryDir temporary;
    const QString kept = qEnvironmentVariable("TARVEXA_KEEP_LATEX");
    const QString dir = kept.isEmpty() ? temporary.path() : kept;
    if (!QDir().mkpath(dir)) {
        std::puts("FAIL: no directory for the documents");
        return 1;
    }

    // The window's own translation, as the program installs it under uk_UA.
    QTranslator ukrainian;
    if (!ukrainian.load(QLocale(QLocale::Ukrainian, QLocale::Ukraine), QStringLiteral("tarvexa"),
                        QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        std::puts("FAIL: no Ukrainian translation in the resources");
        return 1;
    }
    const bool has_cyrillic =
        tex_has({QStringLiteral("t2aenc.def"), QStringLiteral("ukraineb.ldf")});
    int failures = 0;
    int not_run = 0;
    int n = 0;
    qint64 pdflatex_ms = 0;
    for (const Case& c : cases()) {
        if (cyrillic(c) && !has_cyrillic) {
            std::printf("NOT RUN: %s\n", c.name);
            ++not_run;
            continue;
        }
        if (c.ukrainian)
            QCoreApplication::installTranslator(&ukrainian);
        QStringList copies;
        const tarvexa::WorkingInput in = input_of(c);
        for (const tarvexa::Method method : tarvexa::all_methods)
            copies << tarvexa::working_latex(in, method);
        QCoreApplication::removeTranslator(&ukrainian);
        const QString base = QStringLiteral("case%1").arg(n++, 2, 10, QLatin1Char('0'));
        QFile tex(dir + '/' + base + ".tex");
        if (!tex.open(QIODevice::WriteOnly)) {
            std::printf("FAIL: %s: cannot write %s\n", c.name, qPrintable(tex.fileName()));
            return 1;
        }
        // Every copy names the same preamble.
        const QString preamble = preamble_of(copies.front());
        QString document =
            "\\documentclass[a4paper]{article}\n" + preamble + "\n\\begin{document}\n";
        std::vector<Part> parts;
        bool same_preamble = true;
        for (qsizetype i = 0; i < copies.size(); ++i) {
            same_preamble = same_preamble && preamble_of(copies[i]) == preamble;
            parts.push_back(
                {int(document.count('\n')) + 1, tarvexa::method_name(tarvexa::all_methods[i])});
            document += copies[i];
        }
        tex.write((document + "\\end{document}\n").toUtf8());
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
        QStringList faults = faults_in(log, parts);
        if (preamble.isEmpty())
            faults << QStringLiteral("the first line names no preamble");
        if (!same_preamble)
            faults << QStringLiteral("the methods' copies name different preambles");
        if (!finished || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
            faults << QStringLiteral("pdflatex failed");
        if (faults.isEmpty()) {
            std::printf("PASS: %s\n", c.name);
            continue;
        }
        ++failures;
        std::printf("FAIL: %s (%s.tex):\n  %s\n", c.name, qPrintable(base),
                    qPrintable(faults.join(QStringLiteral("\n  "))));
    }
    std::printf("%d cases, %d failed; pdflatex took %.1f s in all\n", n, failures,
                static_cast<double>(pdflatex_ms) / 1000);
    if (failures > 0)
        return 1;
    if (not_run > 0) {
        std::printf("MACHINE ERROR: %d cases need TeX's Cyrillic fonts and Ukrainian babel "
                    "(Debian package texlive-lang-cyrillic); they were not checked\n",
                    not_run);
        return machine_error;
    }
    return 0;
}
