// SPDX-License-Identifier: GPL-3.0-or-later
// The working's LaTeX must compile: each case goes into a minimal amsmath document that
// pdflatex typesets with -halt-on-error. Without pdflatex (Debian's texlive-latex-base) the test
// says so and reports itself skipped (status 77).
#include "working_text.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <gmpxx.h>
#include <string>
#include <vector>

namespace {

constexpr int skipped = 77;
constexpr int pdflatex_timeout_ms = 120'000;

struct Case {
    const char* name;
    const char* a;
    const char* b;
    const char* c;
    const char* var;
    QStringList boxes;
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QString pdflatex = QStandardPaths::findExecutable(QStringLiteral("pdflatex"));
    if (pdflatex.isEmpty()) {
        std::puts("SKIP: pdflatex is not installed (Debian package texlive-latex-base)");
        return skipped;
    }
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::puts("FAIL: no temporary directory");
        return 1;
    }

    const std::string digits600(600, '7');
    const std::string minus600 = "-" + digits600;
    const std::string digits5000 = "3" + std::string(4999, '1');
    const std::vector<Case> cases = {
        {"surd roots", "1", "-3", "1", "x", {"2.618033988749895", "0.381966011250105"}},
        {"complex roots", "1", "2", "5", "x", {}},
        {"complex surd roots", "3", "1", "1", "t", {}},
        {"rational roots, a < 0", "-6", "5", "-1", "y", {"0.5", "1/3"}},
        {"double root", "9", "6", "1", "x", {"-0.3333333333333333333333333333"}},
        {"boxes far off", "1", "-5", "6", "x", {"1.5E-9", "Infinity"}},
        {"a variable LaTeX would misread", "2", "0", "-8", "a_b#%&{}~^\\$", {}},
        {"600-digit coefficients", digits600.c_str(), minus600.c_str(), "1", "x", {}},
        {"5000-digit coefficients", digits5000.c_str(), digits5000.c_str(), "-1", "x", {}},
    };
    int failures = 0;
    int n = 0;
    for (const Case& c : cases) {
        const tarvexa::WorkingInput in{mpz_class(c.a), mpz_class(c.b), mpz_class(c.c),
                                       QString::fromUtf8(c.var), c.boxes};
        const QString base = QStringLiteral("case%1").arg(n++);
        QFile tex(dir.filePath(base + ".tex"));
        if (!tex.open(QIODevice::WriteOnly)) {
            std::printf("FAIL: %s: cannot write %s\n", c.name, qPrintable(tex.fileName()));
            return 1;
        }
        tex.write("\\documentclass{article}\n\\usepackage{amsmath}\n\\begin{document}\n");
        tex.write(tarvexa::working_latex(in).toUtf8());
        tex.write("\\end{document}\n");
        tex.close();

        QProcess run;
        run.setWorkingDirectory(dir.path());
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(pdflatex, {"-halt-on-error", "-interaction=nonstopmode", base + ".tex"});
        const bool finished = run.waitForFinished(pdflatex_timeout_ms);
        const QByteArray log = run.readAll();
        if (!finished || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
            std::printf("FAIL: %s: pdflatex did not typeset it:\n%s\n", c.name, log.constData());
            ++failures;
        } else {
            std::printf("PASS: %s\n", c.name);
        }
    }
    return failures == 0 ? 0 : 1;
}
