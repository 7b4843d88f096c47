// SPDX-License-Identifier: GPL-3.0-or-later
// The LaTeX working's layout. TeX cannot break a display, nor anything inside a \frac, a \sqrt
// or a \left…\right pair, so what is too wide for a display is measured here beforehand: a
// formula that fits is displayed, a chain of equalities too wide for one line is displayed
// broken at its = signs, and the rest is inline math in a paragraph, flattened to slashes and √
// so that TeX may break it after each operator and inside long numbers.
#include "latex_layout.h"

#include <algorithm>
#include <optional>

namespace tarvexa {

namespace {

// article's \textwidth at 10 pt, and what a display may take of it: the widths are estimates.
constexpr double line_width = 345;
constexpr double display_room = 335;
// The indent of a display's continued lines when they are not aligned at the = sign.
constexpr double continued_indent = 10;
// Digits between two places where TeX may break a long number: about 150 pt.
constexpr qsizetype digit_group = 30;
// Source lines are kept about this long, for TeX's line buffer.
constexpr qsizetype source_line_room = 1000;

// The index of the brace closing the group that opens at `open`; escaped braces (\{ in a
// variable's name) are no group.
qsizetype group_end(QStringView s, qsizetype open) {
    int depth = 0;
    for (qsizetype i = open; i < s.size(); ++i) {
        if (s[i] == '\\') {
            ++i;
        } else if (s[i] == '{') {
            ++depth;
        } else if (s[i] == '}' && --depth == 0) {
            return i;
        }
    }
    return s.size() - 1;
}

// Text in a \text or \mathrm group, a character at a time; an escape (\_, \textless{}) is one.
double text_width(QStringView s) {
    double w = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == '\\') {
            // A control word and its empty group (\textless{}), or a control symbol (\{).
            if (i + 1 < s.size() && s[i + 1].isLetter()) {
                ++i;
                while (i + 1 < s.size() && s[i + 1].isLetter())
                    ++i;
                if (i + 1 < s.size() && s[i + 1] == '{')
                    i = group_end(s, i + 1);
            } else {
                ++i;
            }
            // Braces, a backslash, <, | and > come from wider fonts.
            w += 7.8;
        } else if (s[i] == ' ') {
            w += 3.4;
        } else if (s[i] == 'm' || s[i] == 'w') {
            w += 8.3;
        } else if (s[i] == 'M' || s[i] == 'W') {
            w += 10.3;
        } else if (!s[i].isLowSurrogate()) {
            w += s[i].isUpper() ? 7.6 : 5.2;
        }
    }
    return w;
}

double char_width(QChar c) {
    if (c.isDigit())
        return 5;
    switch (c.unicode()) {
    case ' ':
        return 0;
    case '.':
        return 2.8;
    case ',':
    case ';':
        return 4.5;
    case '+':
    case '-': // a binary one; a sign is narrower
        return 12.3;
    case 'm':
        return 8.8;
    case 'w':
        return 7.3;
    case 'M':
    case 'W':
        return 11;
    case '=':
    case '<':
    case '>':
    case ':':
        return 13.4;
    case '(':
    case ')':
        return 3.9;
    case '/':
        return 5;
    case 'i':
        return 3.5;
    default:
        return c.isUpper() ? 8.6 : c.isLower() ? 5.8 : 8;
    }
}

double width(QStringView s);

// A control sequence at s[i] == '\\'; i moves past it and its arguments.
double command_width(QStringView s, qsizetype& i) {
    qsizetype j = i + 1;
    while (j < s.size() && s[j].isLetter())
        ++j;
    if (j == i + 1) { // a control symbol: \, \{ \_
        i = j + 1;
        return 5;
    }
    const QStringView name = s.mid(i + 1, j - i - 1);
    i = j;
    const auto argument = [&]() -> QStringView {
        if (i >= s.size() || s[i] != '{')
            return {};
        const qsizetype end = group_end(s, i);
        const QStringView inner = s.mid(i + 1, end - i - 1);
        i = end + 1;
        return inner;
    };
    if (name == u"frac") {
        const double top = width(argument());
        return std::max(top, width(argument())) + 2;
    }
    if (name == u"sqrt")
        return width(argument()) + 10;
    if (name == u"text" || name == u"mathrm")
        return text_width(argument());
    if (name == u"left" || name == u"right") {
        ++i; // the delimiter
        return 4;
    }
    if (name == u"pm" || name == u"mp" || name == u"times")
        return 12.3;
    if (name == u"cdot")
        return 7.3;
    if (name == u"approx" || name == u"neq")
        return 13.4;
    if (name == u"Leftrightarrow")
        return 15.6;
    if (name == u"quad")
        return 10;
    if (name == u"allowbreak")
        return 0;
    return 8.4;
}

// Whether TeX sets a minus after this as a sign rather than as an operation.
bool sign_may_follow(QChar c) {
    return c == '=' || c == '<' || c == '>' || c == ':' || c == '(' || c == ',' || c == ';' ||
           c == '+' || c == '-';
}

double width(QStringView s) {
    double w = 0;
    bool after_operand = false;
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s[i];
        if (c == '\\') {
            const qsizetype start = i;
            w += command_width(s, i);
            // \pm, \approx and the like take a sign after them; \frac and \text are operands.
            static constexpr QStringView operations[] = {
                u"\\pm",  u"\\mp",   u"\\times", u"\\cdot",          u"\\approx",
                u"\\neq", u"\\quad", u"\\left",  u"\\Leftrightarrow"};
            after_operand =
                std::none_of(std::begin(operations), std::end(operations),
                             [&](QStringView op) { return s.mid(start).startsWith(op); });
        } else if ((c == '-' || c == '+') && !after_operand) {
            w += 7.8;
            ++i;
        } else if (c == '^' || c == '_') {
            // A script is set smaller.
            ++i;
            if (i < s.size() && s[i] == '{') {
                const qsizetype end = group_end(s, i);
                w += 0.75 * width(s.mid(i + 1, end - i - 1));
                i = end + 1;
            } else if (i < s.size()) {
                w += 0.75 * char_width(s[i++]);
            }
        } else if (c == '{') {
            const qsizetype end = group_end(s, i);
            w += width(s.mid(i + 1, end - i - 1));
            i = end + 1;
            after_operand = true;
        } else {
            w += char_width(c);
            ++i;
            if (c != ' ')
                after_operand = !sign_may_follow(c);
        }
    }
    return w;
}

// The formula cut before each = or ≈ that stands outside any group: "x", "= a", "= b".
QStringList chain_of(const QString& math) {
    QStringList pieces;
    qsizetype start = 0;
    int depth = 0;
    for (qsizetype i = 0; i < math.size(); ++i) {
        const QChar c = math[i];
        if (c == '\\') {
            const QStringView rest = QStringView(math).mid(i);
            if (rest.startsWith(u"\\left"))
                ++depth;
            else if (rest.startsWith(u"\\right"))
                --depth;
            else if (depth == 0 && rest.startsWith(u"\\approx ") && i > start) {
                pieces << math.mid(start, i - start).trimmed();
                start = i;
            }
            ++i;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            --depth;
        } else if (c == '=' && depth == 0 && i > start) {
            pieces << math.mid(start, i - start).trimmed();
            start = i;
        }
    }
    pieces << math.mid(start).trimmed();
    return pieces;
}

// Statements set side by side, "a = 1,\quad b = 2", one by one, each but the last with its
// comma.
QStringList statements_of(const QString& math) {
    const QString separator = QStringLiteral(",\\quad ");
    QStringList statements;
    qsizetype start = 0;
    int depth = 0;
    for (qsizetype i = 0; i < math.size(); ++i) {
        if (math[i] == '\\') {
            ++i;
        } else if (math[i] == '{') {
            ++depth;
        } else if (math[i] == '}') {
            --depth;
        } else if (depth == 0 && QStringView(math).mid(i).startsWith(separator)) {
            statements << math.mid(start, i - start) + ',';
            start = i + separator.size();
            i = start - 1;
        }
    }
    statements << math.mid(start);
    return statements;
}

// A chain too wide for one line as display lines broken before its = signs, aligned at them
// where the left side leaves room, else each continued line indented; none if a single link
// is too wide for a line.
std::optional<QString> broken_chain(const QString& math) {
    const QStringList pieces = chain_of(math);
    if (pieces.size() < 2)
        return std::nullopt;
    const double lhs = latex_math_width(pieces[0]);
    for (const bool aligned : {true, false}) {
        const double indent = aligned ? lhs : continued_indent;
        if (!aligned && lhs > display_room)
            return std::nullopt;
        QStringList lines;
        QString line = aligned ? pieces[0] + " &" : "&" + pieces[0] + " \\\\\n&\\quad ";
        double used = indent;
        bool fits = true;
        for (qsizetype i = 1; i < pieces.size() && fits; ++i) {
            const double w = latex_math_width(pieces[i]);
            fits = indent + w <= display_room;
            if (used > indent && used + w > display_room) {
                lines << line;
                line = aligned ? QStringLiteral("&") : QStringLiteral("&\\quad ");
                used = indent;
            }
            line += (used > indent ? " " : "") + pieces[i];
            used += w;
        }
        if (!fits)
            continue;
        lines << line;
        return "\\begin{aligned}\n" + lines.join(QStringLiteral(" \\\\\n")) + "\n\\end{aligned}";
    }
    return std::nullopt;
}

// One number or one letter, which needs no brackets round it on either side of a slash: "12",
// "-b"; a sign only where it is allowed.
bool bare(QStringView s, bool sign_allowed) {
    if (sign_allowed && s.startsWith('-'))
        s = s.mid(1);
    const auto digit = [](QChar c) { return c.isDigit(); };
    return (s.size() == 1 && s[0].isLetter() && s[0].unicode() < 0x80) ||
           (!s.isEmpty() && std::all_of(s.begin(), s.end(), digit));
}

// \frac{A}{B} as A/B, bracketed where more than a number, innermost first so that nested ones
// come out whole.
QString without_fractions(QString math) {
    const QString frac = QStringLiteral("\\frac{");
    for (qsizetype at; (at = math.lastIndexOf(frac)) >= 0;) {
        const qsizetype num_open = at + frac.size() - 1;
        const qsizetype num_close = group_end(math, num_open);
        const qsizetype den_close = group_end(math, num_close + 1);
        const QString num = math.mid(num_open + 1, num_close - num_open - 1);
        const QString den = math.mid(num_close + 2, den_close - num_close - 2);
        math.replace(at, den_close - at + 1,
                     (bare(num, true) ? num : '(' + num + ')') + '/' +
                         (bare(den, false) ? den : '(' + den + ')'));
    }
    return math;
}

// \sqrt{A} as the sign √ before A, which TeX may break like any other line.
QString without_roots(QString math) {
    const QString sqrt = QStringLiteral("\\sqrt{");
    for (qsizetype at; (at = math.lastIndexOf(sqrt)) >= 0;) {
        const qsizetype open = at + sqrt.size() - 1;
        const qsizetype close = group_end(math, open);
        const QString inner = math.mid(open + 1, close - open - 1);
        math.replace(at, close - at + 1,
                     bare(inner, false) ? "\\surd " + inner : "\\surd(" + inner + ')');
    }
    return math;
}

// Places where TeX may break a run of digits, math or text alike; a comment ends a source line
// now and then without adding a space.
QString with_digit_breaks(const QString& s) {
    QString out;
    out.reserve(s.size() + s.size() / digit_group * 13);
    qsizetype run = 0, since_newline = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar ch = s[i];
        out += ch;
        ++since_newline;
        run = ch.isDigit() ? run + 1 : 0;
        if (run > 0 && run % digit_group == 0 && i + 1 < s.size() && s[i + 1].isDigit()) {
            out += QStringLiteral("\\allowbreak");
            if (since_newline >= source_line_room) {
                out += QStringLiteral("%\n");
                since_newline = 0;
            } else {
                out += ' ';
            }
        }
    }
    return out;
}

// Inline math that TeX may break wherever it needs to: after an operator or a relation as
// always, and also after a slash, a comma and inside long numbers.
QString breakable(const QString& math) {
    QString flat = math;
    flat.replace(QStringLiteral("\\left("), QStringLiteral("("))
        .replace(QStringLiteral("\\right)"), QStringLiteral(")"));
    flat = without_roots(without_fractions(flat));
    flat.replace(QStringLiteral("/"), QStringLiteral("/\\allowbreak "))
        .replace(QStringLiteral(", "), QStringLiteral(",\\allowbreak "));
    return with_digit_breaks(flat);
}

struct Piece {
    bool words;
    QString text;
};

QList<Piece> pieces_of(const QString& line) {
    QList<Piece> pieces;
    qsizetype at = 0;
    while (at < line.size()) {
        const qsizetype begin = line.indexOf(QChar(latex_words_begin), at);
        if (begin < 0) {
            pieces.append({false, line.mid(at)});
            break;
        }
        if (begin > at)
            pieces.append({false, line.mid(at, begin - at)});
        qsizetype end = line.indexOf(QChar(latex_words_end), begin);
        if (end < 0)
            end = line.size();
        pieces.append({true, line.mid(begin + 1, end - begin - 1)});
        at = end + 1;
    }
    return pieces;
}

// A line as a paragraph: its words as text, its formulas as inline math. Math stretches little,
// so the lines are set ragged right: a line broken inside a long formula may end short.
QString paragraph(const QList<Piece>& pieces) {
    QString out = QStringLiteral("{\\raggedright\\noindent ");
    for (const Piece& p : pieces) {
        if (p.words) {
            out += with_digit_breaks(p.text);
            continue;
        }
        const QString math = p.text.trimmed();
        if (!p.text.isEmpty() && p.text.front().isSpace())
            out += ' ';
        if (!math.isEmpty())
            out += '$' + (latex_math_width(math) <= line_width ? math : breakable(math)) + '$';
        if (!math.isEmpty() && p.text.back().isSpace())
            out += ' ';
    }
    return out + QStringLiteral("\\par}\n");
}

} // namespace

double latex_math_width(QStringView math) {
    // The estimate errs wide: a formula that only just fits is better set as a paragraph.
    return width(math);
}

QString latex_section(const QString& heading, const QStringList& lines) {
    QString out = "\\subsection*{" + heading + "}\n";
    QStringList display;
    const auto end_display = [&] {
        if (!display.isEmpty())
            out += "\\begin{gather*}\n" + display.join(QStringLiteral(" \\\\\n")) +
                   "\n\\end{gather*}\n";
        display.clear();
    };
    const auto set = [&](const QString& line, const auto& again) -> void {
        const QList<Piece> pieces = pieces_of(line);
        if (pieces.size() == 1 && !pieces[0].words) {
            const QString math = pieces[0].text.trimmed();
            if (latex_math_width(math) <= display_room) {
                display << math;
                return;
            }
            // Statements side by side ("a = 1, b = 2") go one under another.
            if (const QStringList statements = statements_of(math); statements.size() > 1) {
                for (const QString& statement : statements)
                    again(statement, again);
                return;
            }
            if (const std::optional<QString> broken = broken_chain(math)) {
                display << *broken;
                return;
            }
        }
        end_display();
        out += paragraph(pieces);
    };
    for (const QString& line : lines)
        set(line, set);
    end_display();
    return out;
}

} // namespace tarvexa
