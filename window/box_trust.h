// SPDX-License-Identifier: GPL-3.0-or-later
// How far a result box's value can be trusted. Each root and √D box is judged against the exact
// engine's value, with the one count of right digits the working uses too, and shows it: the
// digits past those that are right are drawn lighter, a fraction that only approximates is drawn
// so whole, and the tooltip and the accessible description say how many digits are right and
// what the exact value is.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <cstdint>
#include <gmpxx.h>
#include <memory>
#include <string>
#include <utility>

class QColor;
class QPalette;
class QTextBrowser;

namespace nelmora {
struct ExactRoots;
}

namespace tarvexa {

/// The value a box holds.
enum class TrustedValue { sqrt_discr, first_root, second_root };

/// A box's value against the exact value it stands for.
struct BoxTrust {
    bool exact = true;       ///< the value is the exact one: the box stays as it is
    std::int64_t right = 0;  ///< significant digits right, where it is not
    std::string exact_text;  ///< the exact value in the working's notation: "(21 + √105)/28"
    std::string approximate; ///< its decimal, "1.1159625273556999524", ending in "…" if cut
};

/// Significant digits that judging a box counts at most: more than any box's decimal shows.
inline constexpr std::int64_t counted_digits = 40;

/// The significant digits a number's text shows, up to counted_digits: "0.00123" has 3,
/// "1.50E+3" has 3, "-0" none; a fraction ("1/3"), which is judged whole, counts them all.
std::int64_t shown_digits(const QString& text);

/// `value`, a box's number exactly, judged against r's value `which`; `shown` from shown_digits.
BoxTrust judge_box(const nelmora::ExactRoots& r, TrustedValue which, const mpq_class& value,
                   std::int64_t shown);

/// The colour of digits that are not right: between the palette's text and its ground, plainly
/// apart from the text yet readable, at 3:1 against the ground at least (WCAG's large text).
QColor approximate_colour(const QPalette& palette);

/// What the tooltip and the accessible description say of a value that is not exact:
/// "right to 16 significant digits: (3 + √5)/2 ≈ 2.6180339887498948482…".
QString trust_sentence(const BoxTrust& trust);

/// Marks a box's text, as show_fitted set it, by `trust`: the digits past those right drawn in
/// approximate_colour, a fraction that is not exact drawn so whole, and the sentence added to
/// the tooltip and made the accessible description. An exact value leaves the box as it is.
void show_trust(QTextBrowser* box, const BoxTrust& trust);

/// A root as its box shows it ("-0.5"), and its box's judgement.
using JudgedRoot = std::pair<QString, BoxTrust>;

/// Marks, in the factored form's box, each root that is not exact where the form writes it, as
/// show_trust marks its box: after " - " or " + ", without its sign, the second root after the
/// first; `names` are the roots' names for the tooltip ("x₁", "x₂").
void show_trust_in_factors(QTextBrowser* factors, const QList<JudgedRoot>& roots,
                           const QStringList& names);

/// One box of a pass to judge: the box, which value it holds, and that value exactly.
struct JudgedBox {
    QPointer<QTextBrowser> box;
    TrustedValue which;
    mpq_class value;
};

/// Judges the boxes of each pass against the exact engine: at once for coefficients of ordinary
/// size, so that no digit is ever shown unmarked, and off the GUI thread for long ones, whose
/// exact roots take tens of milliseconds; a later pass makes an earlier one's judgement stale.
class BoxJudge : public QObject {
    Q_OBJECT

public:
    explicit BoxJudge(QObject* parent);
    ~BoxJudge() override;

    /// Forgets the boxes of the pass before: a new pass has begun.
    void clear();
    /// Judges `boxes` for a·x² + b·x + c = 0, a ≠ 0, and marks them, and the roots among them
    /// where the factored form's box writes them too; `names` are the roots' names.
    void judge(const mpq_class& a, const mpq_class& b, const mpq_class& c, QList<JudgedBox> boxes,
               QTextBrowser* factors, const QStringList& names);
    /// Whether the last pass's judgement is still being worked out.
    bool pending() const { return pending_; }

signals:
    /// The last pass's boxes are marked.
    void judged();

private:
    bool pending_ = false;
    std::shared_ptr<std::atomic<std::uint64_t>> latest_;
    std::uint64_t generation_ = 0;
};

} // namespace tarvexa
