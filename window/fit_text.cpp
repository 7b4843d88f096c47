// SPDX-License-Identifier: GPL-3.0-or-later
// Fitting a text to a fixed box by measurement. The text's runs are measured once at the box's
// full size with their fonts' metrics; the size that fits follows from that, advances and line
// heights growing about linearly with the point size; one to three more measurements at the
// chosen size check it, hinting making the growth a little off-linear. A text that must take
// several lines is broken by a plan made here from the characters' advances, in one pass over
// the text per size tried. The box's document is laid out only by Qt itself: never in a loop.
//
// The document keeps the exact text, so that what is copied, what a screen reader reads and
// what the tooltip says are the whole value. A planned break is made by widening the character
// before it (letter spacing) until the next one no longer fits on the line, and a break inside
// a run of digits or letters gets its continuation mark painted in that room.
#include "fit_text.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tarvexa {

namespace {

// QTextEdit's own wrap mode, kept for a text on one line. A text spread over several lines is
// broken where the plan says, which needs the layout to break anywhere the line is full.
constexpr auto usual_wrap = QTextOption::WrapAtWordBoundaryOrAnywhere;
constexpr double size_step = 0.5;
// Measurements at a chosen size, each lowering it a step, before that layout is given up.
constexpr int tries = 3;
// Digits a break inside a number leaves on each side at least: one or two digits alone on a
// line read as a number of their own.
constexpr int least_digits_beside_break = 3;
// Room between the last character of a continued line and its mark, in pixels.
constexpr double mark_gap = 1;
// The char format property that tells the painter a line ends with a continuation mark.
constexpr int continued_property = QTextFormat::UserProperty + 1;
// Width of the focus mark drawn round a result box's contents, in pixels.
constexpr int focus_mark_width = 2;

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
    double width = 0; // of its widest line
    double line_height = 0;
    int lines = 0;
};

struct Room {
    double width;
    double height;
};

struct Choice {
    double points;
    bool whole; // false: even the smallest size leaves part of the text out of sight
};

QFont scaled_font(const QFont& font, double full, double points) {
    QFont sized = font;
    // Runs in the box's own size take the chosen size exactly; others (rich text's <big>) keep
    // their proportion to it.
    sized.setPointSizeF(font.pointSizeF() == full ? points : font.pointSizeF() * points / full);
    return sized;
}

// Each line of text kept on one line.
class Fitter {
public:
    Fitter(Lines lines, double full_points, Room room, Edge edge)
        : lines_(std::move(lines)), full_(full_points), room_(room), edge_(edge),
          at_full_(measure(full_points)) {}

    bool fits_at_full_size() const { return fits(at_full_); }

    // The box's full size if the text fits there; else the largest size, down to `floor`.
    Choice choose(double floor) const {
        if (fits(at_full_))
            return {full_, true};
        const double points = one_line(floor);
        return points > 0 ? Choice{points, true} : Choice{floor, false};
    }

    // The largest size in half points, down to `floor`, that fits; 0 if none does.
    double one_line(double floor) const {
        const double per_line = room_.height / (at_full_.lines * at_full_.line_height);
        const double estimate = full_ * std::min(room_.width / at_full_.width, per_line);
        double points = std::floor(std::min(estimate, full_) / size_step) * size_step;
        for (int i = 0; i < tries && points >= floor; ++i, points -= size_step)
            if (fits(measure(points)))
                return points;
        return 0;
    }

    // A line's height alone, without measuring the text's widths: a long text is measured once
    // per size only where its width decides.
    double line_height(double points) const {
        double ascent = 0, descent = 0, leading = 0;
        for (const std::vector<Run>& line : lines_)
            for (const Run& run : line) {
                const QFontMetricsF metrics(scaled_font(run.font, full_, points));
                ascent = std::max(ascent, metrics.ascent());
                descent = std::max(descent, metrics.descent());
                leading = std::max(leading, metrics.leading());
            }
        return std::ceil(ascent) + std::ceil(descent) + leading;
    }

private:
    Extent measure(double points) const {
        Extent e;
        e.lines = int(lines_.size());
        double ascent = 0, descent = 0, leading = 0;
        for (const std::vector<Run>& line : lines_) {
            double x = 0;
            for (std::size_t i = 0; i < line.size(); ++i) {
                const QFontMetricsF metrics(scaled_font(line[i].font, full_, points));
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
        return e;
    }

    bool fits(const Extent& e) const {
        return e.width <= room_.width && e.lines * e.line_height <= room_.height;
    }

    Lines lines_;
    double full_;
    Room room_;
    Edge edge_;
    Extent at_full_;
};

// What a line break before a character would do to the reading of the text.
enum class Cut : unsigned char {
    never,  // the pieces would read as other numbers, or a blank would end or start a line
    safe,   // after a fraction bar, before an exponent's E, between two factors
    marked, // inside a run of digits or letters: the line ends with a continuation mark
};

bool is_digit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The cut before each UTF-16 unit of a block's text; cuts[0] is never.
std::vector<Cut> cuts_of(const QString& text) {
    const qsizetype n = text.size();
    std::vector<Cut> cuts(static_cast<std::size_t>(n), Cut::never);
    // Digits of the current run before each position, counted forwards, and after it, backwards.
    std::vector<int> before(static_cast<std::size_t>(n) + 1, 0), after(before.size(), 0);
    for (qsizetype i = 1; i <= n; ++i)
        before[i] = is_digit(text[i - 1]) ? before[i - 1] + 1 : 0;
    for (qsizetype i = n - 1; i >= 0; --i)
        after[i] = is_digit(text[i]) ? after[i + 1] + 1 : 0;
    for (qsizetype i = 1; i < n; ++i) {
        const QChar prev = text[i - 1], next = text[i];
        Cut cut = Cut::marked;
        if (next.isLowSurrogate() || next.isMark() || prev.isSpace() || next.isSpace() ||
            prev == u'.' || next == u'.' || prev == u'-' || prev == u'+' || prev == u'^' ||
            next == u'^' || next == u'/' || next == u')')
            cut = Cut::never;
        else if (prev == u'/')
            cut = Cut::safe;
        else if (next == u'E' && is_digit(prev) && i + 2 < n &&
                 (text[i + 1] == u'+' || text[i + 1] == u'-') && is_digit(text[i + 2]))
            cut = Cut::safe;
        else if (prev == u'E' && (next == u'+' || next == u'-'))
            cut = Cut::never; // an exponent's sign would start a line as a signed number
        else if (prev == u')' || (next == u'(' && !is_digit(prev)))
            cut = Cut::safe;
        else if (next == u'(')
            cut = Cut::never; // a leading factor's digits alone on a line read as a number
        else if (is_digit(prev) || is_digit(next)) {
            const bool inside = is_digit(prev) && is_digit(next);
            cut = inside && before[i] >= least_digits_beside_break &&
                          after[i] >= least_digits_beside_break
                      ? Cut::marked
                      : Cut::never;
        }
        cuts[static_cast<std::size_t>(i)] = cut;
    }
    return cuts;
}

// One planned line break: the block, the position of the character after it, the width the
// line is given (so that the next character no longer fits) and whether it shows the mark.
struct Break {
    int block;
    int position;
    double spacing; // added to the advance of the character before the break
    bool marked;
};

struct Plan {
    double points = 0;
    std::vector<Break> breaks;
};

// Plans line breaks for a text at a given size, by the advances of its characters.
class Breaker {
public:
    Breaker(const Lines& lines, double full_points, double room_width, const QFont& mark_font)
        : full_(full_points), room_(room_width), mark_font_(mark_font) {
        for (const std::vector<Run>& line : lines) {
            Block& block = blocks_.emplace_back();
            for (const Run& run : line) {
                const auto font = font_index(run.font);
                for (qsizetype i = 0; i < run.text.size(); ++i) {
                    const char16_t c = run.text[i].unicode();
                    ++counts_[font][c];
                    firsts_[font].try_emplace(c, blocks_.size() - 1, block.text.size() + i);
                }
                block.text += run.text;
                block.font.insert(block.font.end(), static_cast<std::size_t>(run.text.size()),
                                  font);
            }
            block.cuts = cuts_of(block.text);
        }
    }

    // Breaks that keep every line within the room and take at most `most_lines` lines (no
    // bound when 0); none if the text cannot be broken so.
    std::optional<Plan> plan(double points, bool marks, int most_lines) const {
        return plan(points, marks, most_lines, room_);
    }

    // The same in a narrower room: a text that scrolls shares its width with the scroll bar.
    std::optional<Plan> plan(double points, bool marks, int most_lines, double room) const {
        Plan plan{points, {}};
        const std::vector<std::unordered_map<char16_t, double>> widths = advances(points);
        const double mark = QFontMetricsF(scaled_font(mark_font_, full_, points))
                                .horizontalAdvance(continuation_mark) +
                            mark_gap;
        int lines = 0;
        std::vector<double> x; // advance from the line's start to each position
        for (std::size_t b = 0; b < blocks_.size(); ++b) {
            const Block& block = blocks_[b];
            const auto n = static_cast<std::size_t>(block.text.size());
            std::size_t start = 0;
            for (;;) {
                if (most_lines > 0 && ++lines > most_lines)
                    return std::nullopt;
                // The furthest end that fits.
                x.assign(1, 0.0);
                std::size_t end = start;
                while (end < n) {
                    const double w = width_of(widths, block, end);
                    if (x.back() + w > room)
                        break;
                    x.push_back(x.back() + w);
                    ++end;
                }
                if (end == n)
                    break;
                const std::optional<std::pair<std::size_t, bool>> cut =
                    choose_cut(block, start, end, x, mark, marks, room);
                if (!cut)
                    return std::nullopt;
                const auto [at, marked] = *cut;
                const double natural = x[at - start];
                // Full enough that the next character cannot join the line, with half of it to
                // spare either way for the layout's rounding; never past the room.
                const double next = width_of(widths, block, at);
                const double line =
                    std::min(room, std::max(natural + (marked ? mark : 0.0), room + 1 - next / 2));
                plan.breaks.push_back({int(b), int(at), line - natural, marked});
                start = at;
            }
        }
        return plan;
    }

    // The least text width over all lines if the text were one line: a quick bound on how
    // many lines it must take, from each distinct character's count.
    double total_width(double points) const {
        const auto widths = advances(points);
        double total = 0;
        for (std::size_t f = 0; f < counts_.size(); ++f)
            for (const auto& [c, count] : counts_[f])
                total += count * widths[f].at(c);
        return total;
    }

private:
    struct Block {
        QString text;
        std::vector<std::size_t> font; // per UTF-16 unit
        std::vector<Cut> cuts;
    };

    std::size_t font_index(const QFont& font) {
        for (std::size_t i = 0; i < fonts_.size(); ++i)
            if (fonts_[i] == font)
                return i;
        fonts_.push_back(font);
        counts_.emplace_back();
        firsts_.emplace_back();
        return fonts_.size() - 1;
    }

    // Each distinct character's advance per font, measured once per size: results are digits
    // and a few signs, so a long text costs one pass, when it is read.
    std::vector<std::unordered_map<char16_t, double>> advances(double points) const {
        std::vector<std::unordered_map<char16_t, double>> widths(fonts_.size());
        for (std::size_t f = 0; f < fonts_.size(); ++f) {
            const QFontMetricsF metrics(scaled_font(fonts_[f], full_, points));
            for (const auto& [c, first] : firsts_[f]) {
                // A character beyond the Basic Multilingual Plane is measured whole on its
                // first unit; its second adds nothing.
                const QString& text = blocks_[first.first].text;
                const qsizetype i = first.second;
                widths[f][c] = QChar(c).isLowSurrogate() ? 0.0
                               : QChar(c).isHighSurrogate() && i + 1 < text.size()
                                   ? metrics.horizontalAdvance(text.mid(i, 2))
                                   : metrics.horizontalAdvance(QChar(c));
            }
        }
        return widths;
    }

    static double width_of(const std::vector<std::unordered_map<char16_t, double>>& widths,
                           const Block& block, std::size_t i) {
        return widths[block.font[i]].at(block.text[qsizetype(i)].unicode());
    }

    // Where the line from `start` ends, given that `end` is the first character that does not
    // fit: the last safe cut when it leaves the line at least half full or marks are not
    // wanted, else the last cut that leaves room for the mark, else any safe one.
    std::optional<std::pair<std::size_t, bool>>
    choose_cut(const Block& block, std::size_t start, std::size_t end, const std::vector<double>& x,
               double mark, bool marks, double room) const {
        std::optional<std::size_t> last_safe, last_marked;
        for (std::size_t at = end; at > start; --at) {
            const Cut cut = block.cuts[at];
            if (cut == Cut::safe && !last_safe)
                last_safe = at;
            else if (cut == Cut::marked && marks && !last_marked && x[at - start] + mark <= room)
                last_marked = at;
            if (last_safe && (last_marked || !marks))
                break;
        }
        if (last_safe && (!marks || x[*last_safe - start] >= room / 2 || !last_marked))
            return std::pair{*last_safe, false};
        if (last_marked)
            return std::pair{*last_marked, true};
        return std::nullopt;
    }

    std::vector<Block> blocks_;
    std::vector<QFont> fonts_;
    // Per font, how often each character occurs and where it first does (block, position).
    std::vector<std::unordered_map<char16_t, long>> counts_;
    std::vector<std::unordered_map<char16_t, std::pair<std::size_t, qsizetype>>> firsts_;
    double full_;
    double room_;
    QFont mark_font_;
};

// The largest size in half points from `top` down to `floor` at which the text breaks into
// lines that fit the box's height; none if no size does.
std::optional<Plan> best_plan(const Breaker& breaker, const Fitter& fitter, Room room, double top,
                              double floor, bool marks) {
    for (double points = std::floor(top / size_step) * size_step; points >= floor;
         points -= size_step) {
        const int most_lines = int(room.height / fitter.line_height(points));
        if (most_lines < 2 || breaker.total_width(points) > most_lines * room.width)
            continue;
        if (std::optional<Plan> plan = breaker.plan(points, marks, most_lines))
            return plan;
    }
    return std::nullopt;
}

// The first and last `keep` units of a text, never splitting a character beyond the Basic
// Multilingual Plane.
QString two_ends(const QString& s, qsizetype keep) {
    qsizetype head = keep, tail_start = s.size() - keep;
    if (s[head - 1].isHighSurrogate())
        --head;
    if (s[tail_start].isLowSurrogate())
        ++tail_start;
    return s.left(head) + s.mid(tail_start);
}

QFont with_points(QFont font, double points) {
    font.setPointSizeF(points);
    return font;
}

// Widens the character before each planned break, in one edit, so that the layout breaks
// there; the document's text stays as it was.
void break_lines(QTextDocument* doc, const std::vector<Break>& breaks) {
    if (breaks.empty())
        return;
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    QTextBlock block = doc->begin();
    int block_number = 0;
    for (const Break& b : breaks) {
        for (; block_number < b.block; ++block_number)
            block = block.next();
        QTextCharFormat format;
        format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        format.setFontLetterSpacing(b.spacing);
        if (b.marked)
            format.setProperty(continued_property, true);
        cursor.setPosition(block.position() + b.position - 1);
        cursor.setPosition(block.position() + b.position, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
    cursor.endEditBlock();
}

QTextCharFormat char_format_before(const QTextBlock& block, int position) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int start = fragment.position() - block.position();
        if (position > start && position <= start + fragment.length())
            return fragment.charFormat();
    }
    return {};
}

// Paints what the document cannot hold: the continuation marks at the ends of continued lines,
// and a focus mark round a box that has the keyboard focus (a read-only box shows no cursor).
class BoxPainter : public QObject {
public:
    explicit BoxPainter(QTextBrowser* box) : QObject(box), box_(box), viewport_(box->viewport()) {
        box->installEventFilter(this);
        box->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only pointers are compared here: while the box is destroyed, events still come
        // (a focus-out among them) after its text-edit part is gone.
        if (watched == box_) {
            if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
                viewport_)
                viewport_->update();
            return false;
        }
        if (watched != viewport_ || event->type() != QEvent::Paint || painting_)
            return false;
        // The box paints its document first, then the marks go over it.
        painting_ = true;
        QCoreApplication::sendEvent(watched, event);
        painting_ = false;
        paint_marks();
        return true;
    }

private:
    void paint_marks() {
        QPainter painter(box_->viewport());
        const QPalette::ColorGroup group =
            box_->isEnabled() ? QPalette::Active : QPalette::Disabled;
        if (box_->hasFocus()) {
            QPen pen(box_->palette().color(QPalette::Active, QPalette::Highlight),
                     focus_mark_width);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            const QRectF edge = QRectF(box_->viewport()->rect())
                                    .adjusted(focus_mark_width / 2.0, focus_mark_width / 2.0,
                                              -focus_mark_width / 2.0, -focus_mark_width / 2.0);
            painter.drawRect(edge);
        }
        const QTextDocument* doc = box_->document();
        const QPointF scroll(box_->horizontalScrollBar()->value(),
                             box_->verticalScrollBar()->value());
        painter.setPen(box_->palette().color(group, QPalette::Text));
        const QRectF visible = QRectF(box_->viewport()->rect()).translated(scroll);
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            const QRectF where = doc->documentLayout()->blockBoundingRect(block);
            if (!where.intersects(visible))
                continue;
            const QTextLayout* layout = block.layout();
            for (int i = 0; i + 1 < layout->lineCount(); ++i) {
                // Only the lines in sight: a number of a hundred thousand digits takes
                // thousands of lines, and finding a line's format walks the block's pieces.
                const QTextLine line = layout->lineAt(i);
                const double top = where.top() + line.y();
                if (top + line.height() < visible.top() || top > visible.bottom() ||
                    !ends_with_mark(block, i))
                    continue;
                const int end = line.textStart() + line.textLength();
                const QTextCharFormat format = char_format_before(block, end);
                // The format's font carries the document's size without marking it as set, so
                // the painter would take the viewport's own instead: the size is set outright.
                QFont font = format.font();
                if (font.pointSizeF() > 0)
                    font.setPointSizeF(font.pointSizeF());
                painter.setFont(font);
                const double right = line.cursorToX(end) - format.fontLetterSpacing();
                const QPointF at =
                    where.topLeft() - scroll + QPointF(right + mark_gap, line.y() + line.ascent());
                painter.drawText(at, QString(continuation_mark));
            }
        }
    }

    QTextBrowser* box_;
    QPointer<QWidget> viewport_;
    bool painting_ = false;
};

void watch(QTextBrowser* box) {
    static constexpr char watched[] = "fit_text_painter";
    if (box->property(watched).toBool())
        return;
    box->setProperty(watched, true);
    new BoxPainter(box);
}

} // namespace

bool ends_with_mark(const QTextBlock& block, int line) {
    const QTextLayout* layout = block.layout();
    if (!layout || line < 0 || line + 1 >= layout->lineCount())
        return false;
    const QTextLine at = layout->lineAt(line);
    return char_format_before(block, at.textStart() + at.textLength())
        .boolProperty(continued_property);
}

void show_focus(QTextBrowser* box) {
    watch(box);
}

// The size a text takes in its box, and where its lines break when one line cannot hold it: full
// size; smaller on one line; broken where the pieces cannot be misread; broken inside a number
// only when one line cannot hold it at all; and scrolling, broken the same way, past that.
struct Fit {
    double points;
    std::optional<Plan> plan;
};

Fit fit_in(QTextBrowser* box, const QString& text, const QFont& full) {
    // A plain text takes the format at the cursor, as setText gives it; a rich one its own.
    const QFont plain = box->textCursor().charFormat().font().resolve(full);
    const QRect area = box->contentsRect();
    const double margin = box->document()->documentMargin();
    // The room of a viewport without scroll bars, less the document's margins, the cursor's
    // width that a text layout keeps free at a line's end, and a pixel for rounding.
    const Room room{area.width() - 2 * margin - box->cursorWidth() - 1, area.height() - 2 * margin};
    const Lines lines = lines_of(text, Qt::mightBeRichText(text), plain, full);
    const Fitter fitter(lines, full.pointSizeF(), room, Edge::advance);
    if (fitter.fits_at_full_size())
        return {full.pointSizeF(), std::nullopt};
    if (const double points = fitter.one_line(one_line_min_points); points != 0)
        return {points, std::nullopt};
    // Smaller on one line, or broken where the pieces cannot be misread, whichever is larger.
    const Breaker breaker(lines, full.pointSizeF(), room.width, plain);
    const std::optional<Plan> safe =
        best_plan(breaker, fitter, room, one_line_min_points, min_points, false);
    const double one_line = fitter.one_line(min_points);
    if (safe && safe->points >= one_line)
        return {safe->points, safe};
    if (one_line != 0)
        return {one_line, std::nullopt};
    std::optional<Plan> plan =
        best_plan(breaker, fitter, room, one_line_min_points, min_points, true);
    // Too long for the box even so: it scrolls, broken the same way.
    const int bar =
        box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box->verticalScrollBar());
    if (!plan)
        plan = breaker.plan(min_points, true, 0, room.width - bar);
    if (!plan)
        plan = Plan{min_points, {}};
    return {plan->points, plan};
}

void show_fitted(QTextBrowser* box, const QString& text) {
    watch(box);
    QTextDocument* doc = box->document();
    const QFont full = box->font();
    QFont shown = full;
    auto wrap = usual_wrap;
    std::optional<Plan> plan;
    if (full.pointSizeF() > 0) { // a font in pixels is left as it is
        const Fit fit = fit_in(box, text, full);
        plan = fit.plan;
        if (plan)
            wrap = QTextOption::WrapAnywhere;
        if (fit.points != full.pointSizeF())
            shown = with_points(full, fit.points);
    }

    // Font and wrapping first, so that the new text is laid out once, in the size it is shown in;
    // the old text goes before them, or it is laid out again in them, which for a number of
    // tens of thousands of digits broken over thousands of lines takes many seconds.
    if (!doc->isEmpty() && (doc->defaultFont() != shown || box->wordWrapMode() != wrap))
        box->clear();
    if (doc->defaultFont() != shown)
        doc->setDefaultFont(shown);
    if (box->wordWrapMode() != wrap)
        box->setWordWrapMode(wrap);
    box->setText(text);
    if (plan)
        break_lines(doc, plan->breaks);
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
            .choose(caption_min_points);
    const QFont shown = with_points(full, choice.points);
    if (caption->font() != shown)
        caption->setFont(shown);
    caption->setToolTip(choice.whole ? QString() : text);
}

void show_fitted_caption(QLabel* caption, const QString& name, const QString& tail) {
    const QString whole = name + tail;
    show_fitted(caption, whole);
    caption->setAccessibleName(QString()); // the label's own text, unless shortened below
    if (caption->toolTip().isEmpty())
        return;
    // Even the smallest size cuts the caption off at its end: the name gives way in the middle,
    // a little more each try, until the caption's ink fits.
    const QRect area = caption->contentsRect();
    const double room = area.width() - 2 * caption->margin() - std::max(0, caption->indent());
    const QFontMetricsF metrics(caption->font());
    const auto ink = [&metrics](const QString& t) { return metrics.tightBoundingRect(t).right(); };
    double name_room = room - metrics.horizontalAdvance(tail);
    QString shortened;
    for (int i = 0; i < 8; ++i, name_room -= metrics.averageCharWidth()) {
        // QFontMetricsF elides by advance; a name of hundreds of thousands of characters is cut
        // first to what no caption can show, so that it is not laid out whole.
        const QString cut = name.size() > 400 ? two_ends(name, 200) : name;
        shortened = metrics.elidedText(cut, Qt::ElideMiddle, std::max(0.0, name_room)) + tail;
        if (ink(shortened) <= room)
            break;
    }
    caption->setText(shortened);
    caption->setToolTip(whole);
    caption->setAccessibleName(whole);
}

} // namespace tarvexa
