// SPDX-License-Identifier: GPL-3.0-or-later
// The line under the coefficient field that tells how each pass ended: the exact roots from the
// exact engine, or the failure's one line in the error colour. It is also what a screen reader
// announces after each Calculate.
#pragma once

#include "exact_roots.h"
#include "relation.h"
#include "root_texts.h"
#include "set_sentence.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <gmpxx.h>
#include <memory>
#include <optional>
#include <string>

class QColor;
class QLabel;
class QPalette;

namespace tarvexa {

/// The exact roots as the exact engine says them, before they are put into a sentence. It is
/// made off the GUI thread, so it holds no translated text.
struct ExactLine {
    nelmora::RootsSaid roots; ///< which form, and the roots' texts in it
    /// A rational root as a decimal where one of at most 28 digits is it exactly ("2.5"),
    /// for a line of decimals; empty otherwise.
    std::string first_decimal, second_decimal;
    /// Each root correctly rounded to a few digits, for a line whose exact roots are too long
    /// to read: "−1.000000000", "−1.000000000E+20"; a complex pair as one, "−0.5 ± 0.8660254038i".
    std::string first_rounded, second_rounded;
    /// An inequality's solutions, which the line says in place of the roots.
    std::optional<SetLine> set;
};

/// The exact roots of a·x² + b·x + c = 0 (a ≠ 0) from exact_roots(): exact_line(1, -3, 1) says
/// {two_surds, "(3 ± √5)/2"}. Throws as exact_roots() does for a = 0.
ExactLine exact_line(const mpq_class& a, const mpq_class& b, const mpq_class& c);
/// The same from the exact roots.
ExactLine exact_line(const nelmora::ExactRoots& r);

/// The line in the window's language and the variable's name: "x = (3 ± √5)/2",
/// "x₁ = 3, x₂ = 2", "x = 3, a double root", "x = −1 ± 2i, no real roots". In a line of
/// decimals a rational root that is a short decimal is written as one: "x₁ = 2.5, x₂ = −1".
QString outcome_sentence(const ExactLine& line, const QString& var, bool decimals = false);

/// The same with each root rounded, for a line whose exact roots are too long to read:
/// "x₁ ≈ −1.000000000, x₂ ≈ −1.000000000E+20".
QString rounded_sentence(const ExactLine& line, const QString& var);

/// A red for a failure's line that stands out from the palette's window colour by WCAG AA's
/// 4.5:1 at least, on a light ground as on a dark one.
QColor error_colour(const QPalette& palette);

/// Keeps the status line: what it shows, its tooltip, what a screen reader hears, and the exact
/// roots worked out in the background.
class StatusLine : public QObject {
    Q_OBJECT

public:
    explicit StatusLine(QLabel* label);
    ~StatusLine() override;

    /// Clears the line at the start of a pass, so that it never shows an earlier pass's outcome.
    void clear();
    /// After a pass with a result: `interim` (the sign of D in words) at once, then the exact
    /// roots once they are worked out, off the GUI thread: a field of 100,000 characters takes
    /// the exact engine tens of milliseconds, which would hold up the results otherwise.
    /// A line whose exact roots do not fit says them rounded, the exact ones in its tooltip.
    /// `decimals`: the pass solved in decimals, so that a short decimal root reads as one.
    /// For an inequality (`relation` not equals) the line says its solutions instead of the
    /// roots, in words and in interval notation where they fit, else in words, else in words
    /// with the ends rounded, the whole in the tooltip.
    /// `read_back`, where given, is what was read ("4x² + 4x − 8 = 0", "x² − 4 < 0"), said first.
    void show_roots(const mpq_class& a, const mpq_class& b, const mpq_class& c, const QString& var,
                    const QString& interim, bool decimals = false,
                    nelmora::Relation relation = nelmora::Relation::equals,
                    const QString& read_back = {});
    /// After a pass that failed: its one line, in the error colour.
    void show_failure(const QString& line);

    /// The whole line, unshortened.
    QString text() const { return whole_; }
    /// Whether the last pass's exact roots are still being worked out.
    bool pending() const { return pending_; }

signals:
    /// The line holds the last pass's final outcome (emitted after it is announced).
    void settled();

private:
    /// `whole` on the line, shortened in its middle to the room, or `shown_as` where given;
    /// `exact` in the tooltip where given.
    void show(const QString& whole, bool failure, const QString& exact = {},
              const QString& shown_as = {});
    /// What was read, then `said` (and `exact` in the tooltip): where both do not fit, what was
    /// read is shortened and `said` kept whole, as the answer is what the line is for.
    void show_after_read_back(const QString& said, const QString& exact = {});
    void announce();

    QLabel* label_;
    QString whole_;
    bool pending_ = false;
    QString var_;
    QString interim_;
    bool decimals_ = false;
    QString read_back_;
    // The pass whose roots are worked out; a later pass makes an earlier result stale.
    std::shared_ptr<std::atomic<std::uint64_t>> latest_;
    std::uint64_t generation_ = 0;
};

} // namespace tarvexa
