// SPDX-License-Identifier: GPL-3.0-or-later
// Result boxes judged against the exact engine and marked where their digits stop being right.
#include "box_trust.h"

#include "contrast.h"
#include "exact_roots.h"
#include "shortening.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPalette>
#include <QPromise>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QThreadPool>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace tarvexa {

namespace {

// Coefficients whose exact values together hold fewer bits than this are judged at once: their
// exact roots take the exact engine well under a millisecond.
constexpr std::size_t judged_at_once_bits = 4000;
// Digits of the exact value's decimal that the tooltip gives.
constexpr std::int64_t tooltip_digits = 20;

// `text` must be marked under the same context, "Widget", or the lookup misses it and gives the
// English back. An `n` of -1 means no count: %n is then left unreplaced.
QString translated(const char* text, int n = -1) {
    return QCoreApplication::translate("Widget", text, nullptr, n);
}

// ASCII digits alone count. QChar::isDigit would also take the digits of other scripts.
bool is_digit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Where the digits past the first `right` significant ones begin and end (before an exponent);
// an empty range where every shown digit is right.
std::pair<qsizetype, qsizetype> digits_past(const QString& text, std::int64_t right) {
    // Exponent digits say nothing of precision, so the scan stops at the E. For "1.50E+3" with
    // right = 1 the range is {2, 4}, the "50".
    qsizetype end = text.indexOf(QLatin1Char('E'));
    if (end < 0)
        end = text.size();
    std::int64_t counted = 0;
    bool significant = false;
    for (qsizetype i = 0; i < end; ++i) {
        if (!is_digit(text[i]))
            continue;
        // Leading zeros are not significant, but a zero after the first other digit is. In
        // "0.00123" with right = 2 the count starts at the 1, and the 3 gives {6, 7}.
        significant = significant || text[i] != u'0';
        if (!significant)
            continue;
        if (counted == right)
            return {i, end};
        ++counted;
    }
    // Reached when no digit lies past `right`, and also for a zero, which has no significant digit
    // at all. Callers take from == to as nothing to mark.
    return {end, end};
}

// Numerator and denominator bits together, a cheap measure of how long the exact work will take.
// 3/4 counts 2 + 3 = 5, and 0 counts 2, since GMP gives zero one bit.
std::size_t bits_of(const mpq_class& v) {
    return mpz_sizeinbase(v.get_num_mpz_t(), 2) + mpz_sizeinbase(v.get_den_mpz_t(), 2);
}

struct Judgement {
    std::vector<BoxTrust> trusts;
};

// Runs on the GUI thread or on a pool thread, so it takes plain numbers and touches no widget.
// `shown` must run parallel to `values`, and the trusts come back in that same order, which is how
// the caller pairs them with boxes.
std::optional<Judgement> judge_all(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                                   const std::vector<std::pair<TrustedValue, mpq_class>>& values,
                                   const std::vector<std::int64_t>& shown) {
    try {
        const nelmora::ExactRoots r = nelmora::exact_roots(a, b, c);
        Judgement j;
        for (std::size_t i = 0; i < values.size(); ++i)
            j.trusts.push_back(judge_box(r, values[i].first, values[i].second, shown[i]));
        return j;
    } catch (const std::exception&) {
        // Should the engine fail, the boxes stay as they are: never a wrong mark.
        return std::nullopt;
    }
}

} // namespace

std::int64_t shown_digits(const QString& text) {
    // digits_past cannot split a fraction at a digit, so it gets the full count rather than a
    // count of its own digits.
    if (text.contains(QLatin1Char('/')))
        return counted_digits;
    // With right = 0 the range starts at the first significant digit, so what is counted below are
    // the digits from there to the exponent, without the point.
    const auto [from, to] = digits_past(text, 0);
    std::int64_t n = 0;
    for (qsizetype i = from; i < to; ++i)
        n += is_digit(text[i]) ? 1 : 0;
    return std::min(n, counted_digits);
}

// Compares exactly first, and asks the engine for a count of right digits and for the texts only
// when the value differs. `right` and both texts are therefore left at their defaults for an exact
// value. GMP's equality needs `value` in canonical form.
BoxTrust judge_box(const nelmora::ExactRoots& r, TrustedValue which, const mpq_class& value,
                   std::int64_t shown) {
    using nelmora::Root;
    BoxTrust t;
    if (which == TrustedValue::sqrt_discr) {
        const nelmora::Surd& s = r.sqrt_discr;
        // Only a real, rational √D can be held exactly by a rational value. Any radicand but 1
        // leaves an irrational factor.
        t.exact = s.radicand == 1 && !s.imaginary && value == s.coefficient;
        if (t.exact)
            return t;
        t.right = nelmora::sqrt_digits_right(r, value, shown);
        t.exact_text = nelmora::surd_text(s);
        const nelmora::DecimalText d = nelmora::sqrt_discr_decimal(r, tooltip_digits);
        t.approximate = d.text + (d.exact ? "" : "…");
        return t;
    }
    const Root root = which == TrustedValue::first_root ? Root::first : Root::second;
    // A root is rational when no surd is left in √D, or when it is a double root, for which r.p
    // alone is read.
    const bool rational = r.sqrt_discr.radicand == 1 || r.kind == nelmora::RootsKind::double_root;
    if (rational) {
        // The sign of a decides which of p + q and p - q is the first root. With p = 1.5 and q =
        // 0.5, a > 0 gives 2 first and 1 second, and a < 0 gives 1 first and 2 second.
        const mpq_class q = r.kind == nelmora::RootsKind::double_root ? r.p
                            : root == Root::first ? mpq_class(r.p + (sgn(r.a) > 0 ? r.q : -r.q))
                                                  : mpq_class(r.p - (sgn(r.a) > 0 ? r.q : -r.q));
        t.exact = value == q;
        if (t.exact)
            return t;
    } else {
        t.exact = false;
    }
    t.right = nelmora::digits_right(r, root, value, shown);
    t.exact_text = nelmora::root_text(r, root);
    const nelmora::DecimalText d = nelmora::root_decimal_text(r, root, tooltip_digits);
    t.approximate = d.text + (d.exact ? "" : "…");
    return t;
}

QColor approximate_colour(const QPalette& palette) {
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    // Both colours come from the Active group, so the mark does not change when the window loses
    // the focus.
    const QColor ground = palette.color(QPalette::Active, QPalette::Base);
    // Halfway from the text to the ground, brought back toward the text until it reads.
    for (double share = 0.5; share > 0; share -= 0.05) {
        const QColor mixed =
            QColor::fromRgbF(float(text.redF() + (ground.redF() - text.redF()) * share),
                             float(text.greenF() + (ground.greenF() - text.greenF()) * share),
                             float(text.blueF() + (ground.blueF() - text.blueF()) * share));
        // Black on white passes at once: the middle grey stands at about 4:1. Where text and
        // ground are closer, each step gives up 5% of the way to the ground, and if no mix reaches
        // 3:1 the text colour itself is returned.
        if (contrast_ratio(mixed, ground) >= 3.0)
            return mixed;
    }
    return text;
}

QString trust_sentence(const BoxTrust& trust) {
    const QString exact = long_numbers_shortened(QString::fromStdString(trust.exact_text));
    const QString approximate = long_numbers_shortened(QString::fromStdString(trust.approximate));
    // Both texts go into a single arg call, which fills %1 and %2 in one pass. The count is passed
    // to the translation for the plural form.
    return translated(QT_TRANSLATE_N_NOOP("Widget", "right to %n significant digits: %1 ≈ %2"),
                      int(trust.right))
        .arg(exact, approximate);
}

namespace {

// The form's own description of a box ("The first real root"), kept from the first call on.
QString form_description(QTextBrowser* box) {
    static constexpr char kept[] = "box_trust_form_description";
    // show_trust overwrites the accessible description, so the form's own must be saved before the
    // first overwrite. A later call would otherwise take the last sentence for the form's words
    // and add another to it. An empty description is kept too, as a valid property.
    if (!box->property(kept).isValid())
        box->setProperty(kept, box->accessibleDescription());
    return box->property(kept).toString();
}

} // namespace

void show_trust(QTextBrowser* box, const BoxTrust& trust) {
    const QString described = form_description(box);
    if (trust.exact) {
        // The box may still carry the sentence of an earlier value, so the form's description is
        // put back.
        box->setAccessibleDescription(described);
        return;
    }
    const QString text = box->toPlainText();
    // The range is in positions of the plain text, which serve as document positions below. For a
    // fraction it covers everything, a minus sign included.
    const auto [from, to] = text.contains(QLatin1Char('/'))
                                ? std::pair<qsizetype, qsizetype>{0, text.size()}
                                : digits_past(text, trust.right);
    if (from < to) {
        QTextCharFormat lighter;
        lighter.setForeground(approximate_colour(box->palette()));
        QTextCursor cursor(box->document());
        cursor.setPosition(int(from));
        cursor.setPosition(int(to), QTextCursor::KeepAnchor);
        // Merging changes the foreground alone and keeps the rest of the text's format, such as
        // its font.
        cursor.mergeCharFormat(lighter);
    }
    const QString sentence = trust_sentence(trust);
    // The tooltip is added to as it stands, unlike the description, which is rebuilt. It must be
    // set afresh before each call, or the sentences pile up.
    box->setToolTip(box->toolTip() + QLatin1Char('\n') + sentence);
    box->setAccessibleDescription(
        described.isEmpty() ? sentence : described + QStringLiteral("; ") + sentence);
}

void show_trust_in_factors(QTextBrowser* factors, const QList<JudgedRoot>& roots,
                           const QStringList& names) {
    const QString text = factors->toPlainText();
    const QColor lighter = approximate_colour(factors->palette());
    QStringList sentences;
    qsizetype from = 0;
    for (qsizetype i = 0; i < roots.size(); ++i) {
        const auto& [shown, trust] = roots[i];
        if (trust.exact)
            continue;
        // The root stands after its operator, without its sign: " - 0.5)", " + 0.5)^2".
        const QString magnitude = shown.startsWith(QLatin1Char('-')) ? shown.mid(1) : shown;
        qsizetype at = -1;
        for (const QString& op : {QStringLiteral(" - "), QStringLiteral(" + ")}) {
            // The closing bracket makes the match end where the number ends, so "1.4" is not found
            // inside "1.41". The sign is not compared: of the two operators, the nearer match
            // wins.
            const qsizetype found = text.indexOf(op + magnitude + QLatin1Char(')'), from);
            if (found >= 0 && (at < 0 || found < at))
                at = found;
        }
        if (at < 0)
            continue;
        // Steps over the operator and its two spaces. In "(x - 1.4142)(x + 1.4142)" the first
        // match is at 2, so the number starts at 5 and the next search at 11. The second root then
        // finds the second factor, though its magnitude is the same.
        at += 3;
        from = at + magnitude.size();
        const auto [past, to] = magnitude.contains(QLatin1Char('/'))
                                    ? std::pair<qsizetype, qsizetype>{0, magnitude.size()}
                                    : digits_past(magnitude, trust.right);
        if (past < to) {
            QTextCharFormat format;
            format.setForeground(lighter);
            QTextCursor cursor(factors->document());
            cursor.setPosition(int(at + past));
            cursor.setPosition(int(at + to), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(format);
        }
        // `i` counts skipped roots too, so x₂ keeps its name when x₁ is exact. `names` must be in
        // the order of `roots`.
        sentences << names.value(i) + QStringLiteral(": ") + trust_sentence(trust);
    }
    if (!sentences.isEmpty())
        factors->setToolTip(factors->toolTip() + QLatin1Char('\n') +
                            sentences.join(QLatin1Char('\n')));
}

BoxJudge::BoxJudge(QObject* parent)
    : QObject(parent), latest_(std::make_shared<std::atomic<std::uint64_t>>(0)) {}

// A task still queued sees the new number and skips its work. It holds its own share of `latest_`,
// so it may outlive this object.
BoxJudge::~BoxJudge() {
    latest_->store(++generation_);
}

void BoxJudge::clear() {
    // `generation_` is used on the GUI thread alone, and `latest_` is its copy for the pool
    // threads. The two must move together.
    latest_->store(++generation_);
    pending_ = false;
}

void BoxJudge::judge(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                     QList<JudgedBox> boxes, QTextBrowser* factors, const QStringList& names) {
    const std::uint64_t generation = ++generation_;
    latest_->store(generation);
    std::vector<std::pair<TrustedValue, mpq_class>> values;
    std::vector<std::int64_t> shown;
    for (const JudgedBox& j : boxes) {
        values.emplace_back(j.which, j.value);
        // Read here because the pool thread may not touch the boxes. A box already gone still gets
        // an entry, which keeps the lists parallel.
        shown.push_back(shown_digits(j.box ? j.box->toPlainText() : QString()));
    }
    // Holds the boxes by QPointer, as they may be deleted before a late judgement arrives. Without
    // a judgement it marks nothing.
    const auto mark = [boxes, factors = QPointer<QTextBrowser>(factors),
                       names](const std::optional<Judgement>& judgement) {
        if (!judgement)
            return;
        QList<JudgedRoot> roots;
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            const BoxTrust& trust = judgement->trusts[std::size_t(i)];
            if (!boxes[i].box)
                continue;
            show_trust(boxes[i].box, trust);
            if (boxes[i].which != TrustedValue::sqrt_discr)
                roots.push_back({boxes[i].box->toPlainText(), trust});
        }
        if (factors)
            show_trust_in_factors(factors, roots, names);
    };
    if (bits_of(a) + bits_of(b) + bits_of(c) < judged_at_once_bits) {
        // An earlier pass may still be out, and its handler returns without clearing this flag.
        pending_ = false;
        mark(judge_all(a, b, c, values, shown));
        emit judged();
        return;
    }
    pending_ = true;
    // A QPromise can only be moved. Sharing it keeps the task's lambda copyable.
    auto promise = std::make_shared<QPromise<std::optional<Judgement>>>();
    auto* watcher = new QFutureWatcher<std::optional<Judgement>>(this);
    // Connected before setFuture, so that the finish cannot be missed. The handler runs on this
    // object's thread, where the boxes may be touched.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation, mark] {
        watcher->deleteLater();
        // A later pass or clear() has taken over, and `pending_` is now theirs to set.
        if (generation != generation_)
            return;
        pending_ = false;
        mark(watcher->future().result());
        emit judged();
    });
    watcher->setFuture(promise->future());
    promise->start();
    QThreadPool::globalInstance()->start([promise, latest = latest_, generation, a, b, c,
                                          values = std::move(values), shown = std::move(shown)] {
        std::optional<Judgement> judgement;
        // Checked once, before the work: a judgement already begun runs to its end and is dropped
        // by the handler above. A result is added even when the work is skipped, so result() has
        // one to return.
        if (latest->load() == generation)
            judgement = judge_all(a, b, c, values, shown);
        promise->addResult(std::move(judgement));
        promise->finish();
    });
}

} // namespace tarvexa
