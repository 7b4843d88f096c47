// SPDX-License-Identifier: GPL-3.0-or-later
// The status line: the exact roots worked out in the background, the line shortened in the
// middle to its room before it is laid out, and a screen reader told of each outcome.
#include "status_line.h"

#include "accessibility.h"
#include "contrast.h"
#include "exact_roots.h"
#include "shortening.h"

#include <QColor>
#include <QFontMetrics>
#include <QFutureWatcher>
#include <QLabel>
#include <QPalette>
#include <QPromise>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace tarvexa {

namespace {

// Characters kept at each end of a long line before it is measured: more than the widest
// status line holds even of its narrowest characters, so the middle cut away is never seen,
// and a line of hundreds of thousands of characters is never laid out whole.
constexpr qsizetype kept_before_measuring = 400;
// A tooltip wraps at spaces only; a long number may break after this many digits.
constexpr qsizetype digits_per_tooltip_line = 40;
constexpr QChar zero_width_space{0x200b};

// Digits in a row that the line still shows in exact roots with surds: a longer number is read
// more easily rounded, as "1.000000000E+20", than as twenty digits to be counted.
constexpr qsizetype readable_digits = 18;

qsizetype longest_digit_run(const QString& text) {
    qsizetype longest = 0, run = 0;
    for (const QChar c : text) {
        run = c.isDigit() ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// A long number may break in the tooltip: a zero-width space after every few dozen digits.
QString breakable(const QString& text) {
    QString out;
    qsizetype digits = 0;
    for (const QChar c : text) {
        digits = c.isDigit() ? digits + 1 : 0;
        out += c;
        if (digits == digits_per_tooltip_line) {
            out += zero_width_space;
            digits = 0;
        }
    }
    return out;
}

} // namespace

namespace {

void round_roots(const nelmora::ExactRoots& r, ExactLine& line) {
    using nelmora::Part;
    using nelmora::Root;
    if (r.kind == nelmora::RootsKind::complex_pair) {
        const nelmora::DecimalText p = nelmora::root_decimal_text(r, Root::first, rounded_digits);
        // "−0.5 + 0.8660254038i": the real part, then the imaginary part's magnitude with ±.
        const std::string text = p.text;
        const std::size_t plus = text.rfind(" + "), minus = text.rfind(" − ");
        const std::size_t at = plus != std::string::npos ? plus : minus;
        const std::string real = at == std::string::npos ? "0" : text.substr(0, at);
        const std::string imaginary = at == std::string::npos ? text : text.substr(at + 3);
        line.first_rounded = real == "0" ? "±" + imaginary : real + " ± " + imaginary;
        return;
    }
    line.first_rounded = nelmora::root_decimal_text(r, Root::first, rounded_digits).text;
    line.second_rounded = nelmora::root_decimal_text(r, Root::second, rounded_digits).text;
}

} // namespace

ExactLine exact_line(const mpq_class& a, const mpq_class& b, const mpq_class& c) {
    return exact_line(nelmora::exact_roots(a, b, c));
}

ExactLine exact_line(const nelmora::ExactRoots& r) {
    using nelmora::Root;
    using Form = nelmora::RootsSaid::Form;
    ExactLine line;
    line.roots = nelmora::roots_said(r);
    round_roots(r, line);
    if (line.roots.form == Form::two_rational) {
        line.first_decimal = nelmora::short_decimal_text(r, Root::first);
        line.second_decimal = nelmora::short_decimal_text(r, Root::second);
    } else if (line.roots.form == Form::double_root) {
        line.first_decimal = nelmora::short_decimal_text(r, Root::first);
    }
    return line;
}

QString outcome_sentence(const ExactLine& line, const QString& var, bool decimals) {
    const auto written = [decimals](const std::string& exact, const std::string& decimal) {
        return QString::fromStdString(decimals && !decimal.empty() ? decimal : exact);
    };
    using Form = nelmora::RootsSaid::Form;
    const nelmora::RootsSaid& roots = line.roots;
    const QString both = written(roots.both, line.first_decimal);
    switch (roots.form) {
    case Form::two_surds:
        return var + QStringLiteral(" = ") + both;
    case Form::two_rational:
        return var + QStringLiteral("\u2081 = ") + written(roots.first, line.first_decimal) +
               QStringLiteral(", ") + var + QStringLiteral("\u2082 = ") +
               written(roots.second, line.second_decimal);
    case Form::double_root:
        return StatusLine::tr("%1 = %2, a double root").arg(var, both);
    case Form::complex_pair:
        break;
    }
    return StatusLine::tr("%1 = %2, no real roots").arg(var, both);
}

QString rounded_sentence(const ExactLine& line, const QString& var) {
    const QString first = QString::fromStdString(line.first_rounded);
    const QString approx = QStringLiteral(" \u2248 ");
    using Form = nelmora::RootsSaid::Form;
    switch (line.roots.form) {
    case Form::two_surds:
    case Form::two_rational:
        return var + QStringLiteral("\u2081") + approx + first + QStringLiteral(", ") + var +
               QStringLiteral("\u2082") + approx + QString::fromStdString(line.second_rounded);
    case Form::double_root:
        return StatusLine::tr("%1 \u2248 %2, a double root").arg(var, first);
    case Form::complex_pair:
        break;
    }
    return StatusLine::tr("%1 \u2248 %2, no real roots").arg(var, first);
}

QColor error_colour(const QPalette& palette) {
    const QColor ground = palette.color(QPalette::Active, QPalette::Window);
    // Reds, the brightest first, on a light ground; corals, the deepest first, on a dark one.
    // The first that stands out enough is taken, else the one that stands out most.
    static const QColor on_light[] = {{0xc0, 0x1c, 0x28}, {0xa5, 0x1d, 0x2d}, {0x7a, 0x10, 0x1c}};
    static const QColor on_dark[] = {{0xff, 0x7b, 0x63}, {0xff, 0xa0, 0x8f}, {0xff, 0xc8, 0xbe}};
    const auto& reds =
        contrast_ratio(ground, Qt::black) > contrast_ratio(ground, Qt::white) ? on_light : on_dark;
    for (const QColor& red : reds)
        if (contrast_ratio(red, ground) >= 4.5)
            return red;
    return reds[2];
}

StatusLine::StatusLine(QLabel* label)
    : QObject(label), label_(label), latest_(std::make_shared<std::atomic<std::uint64_t>>(0)) {
    setObjectName(QStringLiteral("statusLine"));
}

StatusLine::~StatusLine() {
    // A search still under way gives up when it starts, and its result is never taken.
    latest_->store(++generation_);
}

void StatusLine::clear() {
    latest_->store(++generation_);
    pending_ = false;
    show(QString(), false);
}

void StatusLine::show_roots(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                            const QString& var, const QString& interim, bool decimals,
                            nelmora::Relation relation, const QString& read_back) {
    const std::uint64_t generation = ++generation_;
    latest_->store(generation);
    pending_ = true;
    var_ = var;
    decimals_ = decimals;
    read_back_ = read_back.isEmpty() ? QString() : read_back + QStringLiteral(": ");
    interim_ = read_back_ + interim;
    show(interim_, false);

    auto promise = std::make_shared<QPromise<std::optional<ExactLine>>>();
    auto* watcher = new QFutureWatcher<std::optional<ExactLine>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        if (generation != generation_)
            return;
        const std::optional<ExactLine> line = watcher->future().result();
        pending_ = false;
        const int room = label_->contentsRect().width() - 2 * label_->margin();
        // Whether a sentence is shown as it is: short enough, its surds' numbers readable at a
        // glance, and within the line's room.
        const auto fits = [&](const QString& sentence, bool surds) {
            return sentence.size() <= 2 * kept_before_measuring &&
                   (!surds || longest_digit_run(sentence) <= readable_digits) &&
                   QFontMetrics(label_->font()).horizontalAdvance(sentence) <= room;
        };
        // Should the engine fail, the sign of D in words stays: never a wrong line.
        if (!line) {
            show(interim_, false);
        } else if (line->set) {
            // The set in words and intervals; in words where both do not fit; its ends rounded
            // where even those do not, unless that reads longer still. The tooltip holds the
            // whole.
            const QString whole = set_sentence(*line->set, var_, decimals_);
            const QString words = set_sentence(*line->set, var_, decimals_, SetWording::words);
            const QString rounded =
                set_sentence(*line->set, var_, decimals_, SetWording::rounded_words);
            const bool surds = words.contains(QChar(0x221a));
            const QFontMetrics metrics(label_->font());
            if (fits(whole, surds))
                show_after_read_back(whole);
            else if (fits(words, surds))
                show_after_read_back(words, whole);
            else if (fits(rounded, false) || (surds && longest_digit_run(words) > readable_digits))
                show_after_read_back(rounded, whole);
            else
                show_after_read_back(
                    metrics.horizontalAdvance(rounded) < metrics.horizontalAdvance(words) ? rounded
                                                                                          : words,
                    whole);
        } else {
            // Exact roots too long for the line, or of numbers too long to read at a glance, are
            // said rounded, and exactly in the tooltip.
            // Whether the roots fit is judged by them alone: what was read before them is
            // shortened in the middle where the whole is long.
            const QString exact = outcome_sentence(*line, var_, decimals_);
            // A rational root is a number of its own, however long: it stays exact.
            using Form = nelmora::RootsSaid::Form;
            const bool surds =
                line->roots.form == Form::two_surds || line->roots.form == Form::complex_pair;
            if (fits(exact, surds))
                show_after_read_back(exact);
            else
                show_after_read_back(rounded_sentence(*line, var_), exact);
        }
        announce();
    });
    watcher->setFuture(promise->future());
    promise->start();
    QThreadPool::globalInstance()->start(
        [promise, latest = latest_, generation, a, b, c, relation] {
            std::optional<ExactLine> line;
            if (latest->load() == generation) {
                try {
                    const nelmora::ExactRoots r = nelmora::exact_roots(a, b, c);
                    line = exact_line(r);
                    if (nelmora::is_inequality(relation))
                        line->set = set_line(r, relation);
                } catch (const std::exception&) {
                }
            }
            promise->addResult(std::move(line));
            promise->finish();
        });
}

void StatusLine::show_failure(const QString& line) {
    latest_->store(++generation_);
    pending_ = false;
    show(line, true);
    announce();
}

void StatusLine::show_after_read_back(const QString& said, const QString& exact) {
    const QString whole = read_back_ + said;
    const QString whole_exact = exact.isEmpty() ? QString() : read_back_ + exact;
    const QFontMetrics metrics(label_->font());
    const int room = label_->contentsRect().width() - 2 * label_->margin();
    if (read_back_.isEmpty() || metrics.horizontalAdvance(whole) <= room) {
        show(whole, false, whole_exact);
        return;
    }
    // The read-back ends in ": ", kept whole before the answer.
    const QString read = read_back_.chopped(2);
    const QString kept =
        read.size() > 2 * kept_before_measuring ? cut_middle(read, kept_before_measuring) : read;
    const QString after = read_back_.right(2) + said;
    QString shortened = metrics.elidedText(kept, Qt::ElideMiddle,
                                           std::max(0, room - metrics.horizontalAdvance(after)));
    if (shortened.isEmpty())
        shortened = QString(QChar(0x2026));
    show(whole, false, whole_exact.isEmpty() ? whole : whole_exact, shortened + after);
}

void StatusLine::show(const QString& whole, bool failure, const QString& exact,
                      const QString& shown_as) {
    whole_ = whole;
    QPalette palette;
    if (failure) {
        palette = label_->palette();
        palette.setColor(QPalette::WindowText, error_colour(palette));
    }
    label_->setPalette(palette);

    const QString& line = shown_as.isEmpty() ? whole : shown_as;
    QString shown =
        line.size() > 2 * kept_before_measuring ? cut_middle(line, kept_before_measuring) : line;
    const int room = label_->contentsRect().width() - 2 * label_->margin();
    shown = QFontMetrics(label_->font()).elidedText(shown, Qt::ElideMiddle, room);
    label_->setText(shown);
    const QString long_form = long_numbers_shortened(whole);
    if (!exact.isEmpty())
        label_->setToolTip(breakable(long_numbers_shortened(exact)));
    else
        label_->setToolTip(shown == whole ? QString() : breakable(long_form));
    label_->setAccessibleName(long_form);
}

void StatusLine::announce() {
    announce_shown(label_);
    emit settled();
}

} // namespace tarvexa
