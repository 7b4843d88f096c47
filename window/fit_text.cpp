// SPDX-License-Identifier: GPL-3.0-or-later
// Fitting a text to a fixed box by measurement. The text's runs are measured once at the box's
// full size with their fonts' metrics; the size that fits follows from that, advances and line
// heights growing about linearly with the point size; one to three more measurements at the
// chosen size check it, hinting making the growth a little off-linear. The box's document is laid
// out only by Qt itself, when its text or its font is set: never in a loop.
#include "fit_text.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace tarvexa {

namespace {

// QTextEdit's own wrap mode, kept for a text on one line. A text spread over several lines is
// broken anywhere instead, so that every line but the last is full and the number of lines
// follows from the widths alone.
constexpr auto usual_wrap = QTextOption::WrapAtWordBoundaryOrAnywhere;
constexpr double size_step = 0.5;
// Measurements at a chosen size, each lowering it a step, before that layout is given up.
constexpr int tries = 3;
// More lines than a box of a few dozen pixels could hold at any readable size.
constexpr int max_lines = 16;

// A stretch of text in one font; a line is a block's runs, as the document holds them.
struct Run {
    QString text;
    QFont font;
};
using Lines = std::vector<std::vector<Run>>;

// A plain text's lines are in one font; a rich text's runs are read from its document, which
// parsing fills without laying it out.
Lines lines_of(const QString& text, bool rich, const QFont& plain, const QFont& full) {
    Lines lines;
    if (!rich) {
        for (const QString& line : text.split(QLatin1Char('\n')))
            lines.push_back({{line, plain}});
        return lines;
    }
    QTextDocument doc;
    doc.setDefaultFont(full);
    doc.setHtml(text);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        std::vector<Run>& line = lines.emplace_back();
        for (auto it = block.begin(); !it.atEnd(); ++it)
            line.push_back({it.fragment().text(), it.fragment().charFormat().font()});
    }
    return lines;
}

// Where a line ends: at the last character's advance, as a text layout breaks lines, or at its
// ink, as a label's text is cut off.
enum class Edge { advance, ink };

// What a text needs at one size.
struct Extent {
    double width = 0;       // of its widest line
    double widest_char = 0; // the most that breaking a line anywhere can leave unused at its end
    double line_height = 0;
    int lines = 0;
};

struct Room {
    double width;
    double height;
};

struct Choice {
    double points;
    bool wrapped;
    bool whole; // false: even the smallest size leaves part of the text out of sight
};

class Fitter {
public:
    Fitter(Lines lines, double full_points, Room room, Edge edge)
        : lines_(std::move(lines)), full_(full_points), room_(room), edge_(edge) {}

    // The box's full size if the text fits there; else the largest size, down to `floor`, on one
    // line when that is at least `one_line_min`, otherwise over several lines if `may_wrap`.
    Choice choose(double one_line_min, double floor, bool may_wrap) const {
        const Extent full = measure(full_, false);
        if (fits(full, 1))
            return {full_, false, true};
        const double per_line = room_.height / (full.lines * full.line_height);
        const double one_line_estimate = full_ * std::min(room_.width / full.width, per_line);
        if (one_line_estimate >= one_line_min || !may_wrap) {
            const double one_line = settle(one_line_estimate, floor, 1);
            if (one_line >= one_line_min || !may_wrap)
                return fallback(one_line, floor);
        }

        // n lines per line of text: the size is bounded by n lines' height and by n lines' width
        // less what breaking can leave unused; no bigger than a single line's least size, so that
        // a longer text never shows larger than a shorter one.
        const double widest = widest_char(full_);
        double best = 0;
        int best_lines = 0;
        for (int n = 2; n <= max_lines && full_ * per_line / n >= floor; ++n) {
            const double by_width = full_ * n * room_.width / (full.width + (n - 1) * widest);
            const double estimate = std::min({full_ * per_line / n, by_width, one_line_min});
            if (estimate > best) {
                best = estimate;
                best_lines = n;
            }
        }
        const double wrapped = best_lines > 0 ? settle(best, floor, best_lines) : 0;
        if (wrapped > 0)
            return {wrapped, true, true};
        return fallback(settle(one_line_estimate, floor, 1), floor);
    }

private:
    static Choice fallback(double one_line, double floor) {
        return one_line > 0 ? Choice{one_line, false, true} : Choice{floor, false, false};
    }

    QFont at_size(const QFont& font, double points) const {
        QFont sized = font;
        // Runs in the box's own size take the chosen size exactly; others (rich text's <big>)
        // keep their proportion to it.
        sized.setPointSizeF(font.pointSizeF() == full_ ? points
                                                       : font.pointSizeF() * points / full_);
        return sized;
    }

    // The widest character is measured only for texts broken over lines.
    Extent measure(double points, bool widest) const {
        Extent e;
        e.lines = int(lines_.size());
        double ascent = 0, descent = 0, leading = 0;
        for (const std::vector<Run>& line : lines_) {
            double x = 0;
            for (std::size_t i = 0; i < line.size(); ++i) {
                const QFontMetricsF metrics(at_size(line[i].font, points));
                const bool ink_end = edge_ == Edge::ink && i + 1 == line.size();
                x += ink_end ? metrics.tightBoundingRect(line[i].text).right()
                             : metrics.horizontalAdvance(line[i].text);
                ascent = std::max(ascent, metrics.ascent());
                descent = std::max(descent, metrics.descent());
                leading = std::max(leading, metrics.leading());
            }
            e.width = std::max(e.width, x);
        }
        // Text layouts round a line's ascent and descent up to whole pixels.
        e.line_height = std::ceil(ascent) + std::ceil(descent) + leading;
        if (widest)
            e.widest_char = widest_char(points);
        return e;
    }

    // Each line of text over `n` lines of the room.
    bool fits(const Extent& e, int n) const {
        return e.width + (n - 1) * e.widest_char <= n * room_.width &&
               e.lines * n * e.line_height <= room_.height;
    }

    // The largest size in half points, at most `estimate` and at least `floor`, that fits in
    // `n` lines; 0 if a few steps down from the estimate do not.
    double settle(double estimate, double floor, int n) const {
        double points = std::floor(std::min(estimate, full_) / size_step) * size_step;
        for (int i = 0; i < tries && points >= floor; ++i, points -= size_step)
            if (fits(measure(points, n > 1), n))
                return points;
        return 0;
    }

    // Results are digits and a few signs: a handful of distinct characters, each measured once.
    double widest_char(double points) const {
        double widest = 0;
        for (const std::vector<Run>& line : lines_)
            for (const Run& run : line) {
                const QFontMetricsF metrics(at_size(run.font, points));
                const QList<uint> chars = run.text.toUcs4();
                for (const uint c : std::set<uint>(chars.begin(), chars.end())) {
                    const char32_t one = c;
                    widest =
                        std::max(widest, QChar::requiresSurrogates(c)
                                             ? metrics.horizontalAdvance(QString::fromUcs4(&one, 1))
                                             : metrics.horizontalAdvance(QChar(char16_t(c))));
                }
            }
        return widest;
    }

    Lines lines_;
    double full_;
    Room room_;
    Edge edge_;
};

QFont with_points(QFont font, double points) {
    font.setPointSizeF(points);
    return font;
}

} // namespace

void show_fitted(QTextBrowser* box, const QString& text) {
    QTextDocument* doc = box->document();
    const QFont full = box->font();
    QFont shown = full;
    auto wrap = usual_wrap;
    if (full.pointSizeF() > 0) { // a font in pixels is left as it is
        // A plain text takes the format at the cursor, as setText gives it; a rich one its own.
        const QFont plain = box->textCursor().charFormat().font().resolve(full);
        const QRect area = box->contentsRect();
        const double margin = doc->documentMargin();
        // The room of a viewport without scroll bars, less the document's margins, the cursor's
        // width that a text layout keeps free at a line's end, and a pixel for rounding.
        const Room room{area.width() - 2 * margin - box->cursorWidth() - 1,
                        area.height() - 2 * margin};
        const Choice choice = Fitter(lines_of(text, Qt::mightBeRichText(text), plain, full),
                                     full.pointSizeF(), room, Edge::advance)
                                  .choose(one_line_min_points, min_points, true);
        if (choice.points != full.pointSizeF())
            shown = with_points(full, choice.points);
        // A text that scrolls is broken anywhere too: broken at word boundaries, a number of
        // 100,000 digits takes the layout seconds, anywhere a few dozen milliseconds.
        if (choice.wrapped || !choice.whole)
            wrap = QTextOption::WrapAnywhere;
    }

    // Font and wrapping first, so that the new text is laid out once, in the size it is shown in.
    if (doc->defaultFont() != shown)
        doc->setDefaultFont(shown);
    if (box->wordWrapMode() != wrap)
        box->setWordWrapMode(wrap);
    box->setText(text);
    box->setToolTip(text);
}

void show_fitted(QLabel* caption, const QString& text) {
    // The form's font, kept from the first call on: the label's own font may be a shrunk one.
    static constexpr char full_font[] = "fit_text_full_font";
    if (!caption->property(full_font).isValid())
        caption->setProperty(full_font, caption->font());
    const QFont full = caption->property(full_font).value<QFont>();
    caption->setText(text);
    if (full.pointSizeF() <= 0)
        return;

    const bool rich = caption->textFormat() == Qt::RichText ||
                      (caption->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    // A label keeps its margin all round and its indent on the side it is aligned to.
    const QRect area = caption->contentsRect();
    const int margin = caption->margin();
    const Room room{double(area.width() - 2 * margin - std::max(0, caption->indent())),
                    double(area.height() - 2 * margin)};
    const Choice choice =
        Fitter(lines_of(text, rich, full, full), full.pointSizeF(), room, Edge::ink)
            .choose(caption_min_points, caption_min_points, false);
    const QFont shown = with_points(full, choice.points);
    if (caption->font() != shown)
        caption->setFont(shown);
    caption->setToolTip(choice.whole ? QString() : text);
}

} // namespace tarvexa
