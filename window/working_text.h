// SPDX-License-Identifier: GPL-3.0-or-later
// The exact working of one equation, as the working window shows it and as its copies carry it:
// plain Unicode text and LaTeX, built from the same steps, by each method a class is taught. No
// window is needed to build either.
#pragma once

#include "relation.h"

#include <QString>
#include <QStringList>
#include <gmpxx.h>

namespace tarvexa {

/// What the working is about: the coefficients of the last Calculate, exact, the variable's
/// name, and the texts the main window's root boxes show (x₁, then x₂; none when D < 0).
/// a is never 0: the window answers a = 0 itself, before anything is solved.
struct WorkingInput {
    mpq_class a, b, c;
    QString var = QStringLiteral("x");
    QStringList root_boxes;
    QString factored_box; ///< the main window's factored form, as its box shows it
    /// An inequality's relation to 0: the working then goes on from the roots to its solutions.
    nelmora::Relation relation = nelmora::Relation::equals;
};

/// The ways the working solves the equation, in the order of the window's tabs.
enum class Method { formula, factoring, completing_square };
inline constexpr Method all_methods[] = {Method::formula, Method::factoring,
                                         Method::completing_square};

/// The method's name as its tab shows it: "Quadratic formula", "Factoring", "Completing the
/// square".
QString method_name(Method method);

/// The equation as a person writes it: written_equation(1, -3, 1, "x") is "x² − 3x + 1 = 0";
/// with a relation the inequality, "x² − 3x + 1 < 0".
QString written_equation(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                         const QString& var,
                         nelmora::Relation relation = nelmora::Relation::equals);

/// The whole working by one method as plain Unicode text, one step a line; each method ends with
/// the same roots, and for an inequality with its solutions after them. Precondition: in.a ≠ 0.
QString working_text(const WorkingInput& in, Method method = Method::formula);

/// The same working as LaTeX, set to fit an A4 page: its first line, a comment, names the
/// preamble a document needs (amsmath, and what the words' language needs). Precondition:
/// in.a ≠ 0.
QString working_latex(const WorkingInput& in, Method method = Method::formula);

/// The plain text with its symbols in words (√ as "square root of", ± as "plus or minus"), for
/// a screen reader that would skip them.
QString spoken_working(const QString& plain);

} // namespace tarvexa
