// SPDX-License-Identifier: GPL-3.0-or-later
// The graph's words round the solver's exact texts. A value is written exactly, a long run of
// digits cut to its ends, and followed by "≈" and a rounded decimal only where that decimal is
// not already the value itself: "(3 + √5)/2 ≈ 2.618", but "3/2".
#include "point_words.h"

#include "special_points.h"

#include <QStringList>

namespace tarvexa {

namespace {

// Digits kept at each end of a long run in a label: a value of a thousand digits still reads as
// one short label, its whole in the tooltip.
constexpr std::size_t kept_label_digits = 8;
// A fraction whose denominator has this many digits reads better beside its decimal, where that
// is exact and short: 1/40000 = 0.000025.
constexpr qsizetype long_denominator = 4;

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

QString exact_of(const nelmora::Coordinate& c, PointWords::Form form) {
    switch (form) {
    case PointWords::Form::label:
    case PointWords::Form::brief:
        return text(nelmora::shortened_digits(c.text, kept_label_digits));
    case PointWords::Form::whole:
        return text(c.text);
    case PointWords::Form::latex:
    case PointWords::Form::brief_latex:
        return text(nelmora::shortened_digits(c.latex, kept_label_digits, "\\ldots "));
    }
    return {};
}

QString decimal_of(const nelmora::Coordinate& c, PointWords::Form form) {
    switch (form) {
    case PointWords::Form::label:
    case PointWords::Form::brief:
        return text(c.decimal.text);
    case PointWords::Form::whole:
        return text(c.whole_decimal.text);
    case PointWords::Form::latex:
    case PointWords::Form::brief_latex:
        return text(c.decimal_latex);
    }
    return {};
}

bool in_latex(PointWords::Form form) {
    return form == PointWords::Form::latex || form == PointWords::Form::brief_latex;
}

bool brief(PointWords::Form form) {
    return form == PointWords::Form::brief || form == PointWords::Form::brief_latex;
}

QString approximately(PointWords::Form form) {
    return in_latex(form) ? QStringLiteral(" \\approx ") : QStringLiteral(" \u2248 ");
}

// Whether the decimal in this form is the value itself.
bool exact_in(const nelmora::Coordinate& c, PointWords::Form form) {
    return form == PointWords::Form::whole ? c.whole_decimal.exact : c.decimal.exact;
}

// Whether the decimal adds anything to the exact text: not where it is the value itself, nor
// where that is a fraction as short as 3/2; but where the label shortens the value's digits, the
// decimal keeps its size in sight.
bool needs_decimal(const nelmora::Coordinate& c, PointWords::Form form) {
    if (!exact_in(c, form))
        return true;
    if (form != PointWords::Form::whole &&
        exact_of(c, form) != text(form == PointWords::Form::latex ? c.latex : c.text))
        return true;
    const std::size_t bar = c.text.find('/');
    return bar != std::string::npos &&
           static_cast<qsizetype>(c.text.size() - bar - 1) >= long_denominator;
}

QString relation(bool exact, PointWords::Form form) {
    return exact ? QStringLiteral(" = ") : approximately(form);
}

// "(3 + √5)/2 ≈ 2.618", "3/2", "1/40000 = 0.000025"; a value whose digits the label shortens
// keeps its size in sight: "−50000000…00000000 = −5.000E+19".
QString value(const nelmora::Coordinate& c, PointWords::Form form) {
    QString out = exact_of(c, form);
    if (needs_decimal(c, form))
        out += relation(exact_in(c, form), form) + decimal_of(c, form);
    return out;
}

// "(3/2, −5/4)", "(1/3, −1/7) ≈ (0.3333, −0.1429)"; briefly "≈ (0.3333, −0.1429)".
QString pair(const nelmora::Coordinate& x, const nelmora::Coordinate& y, PointWords::Form form) {
    const bool latex = in_latex(form);
    const QString open = latex ? QStringLiteral("\\left(") : QStringLiteral("(");
    const QString close = latex ? QStringLiteral("\\right)") : QStringLiteral(")");
    if (brief(form)) {
        QString decimals = open + decimal_of(x, form) + ", " + decimal_of(y, form) + close;
        if (!x.decimal.exact || !y.decimal.exact)
            decimals = approximately(form).mid(1) + decimals;
        return latex ? "$" + decimals + "$" : decimals;
    }
    QString out = open + exact_of(x, form) + ", " + exact_of(y, form) + close;
    if (needs_decimal(x, form) || needs_decimal(y, form))
        out += relation(exact_in(x, form) && exact_in(y, form), form) + open + decimal_of(x, form) +
               ", " + decimal_of(y, form) + close;
    return latex ? "$" + out + "$" : out;
}

QString variable(const QString& var, PointWords::Form form) {
    return in_latex(form) ? text(nelmora::latex_variable(var.toStdString())) : var;
}

// "x = (3 + √5)/2 ≈ 2.618", in LaTeX "$x = \frac{…}{2} \approx 2.618$".
QString equation(const QString& var, const nelmora::Coordinate& c, PointWords::Form form) {
    const QString out =
        brief(form) ? variable(var, form) + relation(c.decimal.exact, form) + decimal_of(c, form)
                    : variable(var, form) + " = " + value(c, form);
    return in_latex(form) ? "$" + out + "$" : out;
}

// The minus a screen reader says as "minus": the axes' numbers are written with a hyphen.
QString spoken_number(const std::string& number) {
    return text(number).replace(QLatin1Char('-'), QChar(0x2212));
}

} // namespace

QString PointWords::mark(const Mark& m, const QString& var, bool upwards, Form form) {
    switch (m.kind) {
    case Mark::Kind::root:
        return equation(var, m.x, form);
    case Mark::Kind::vertex:
        return upwards ? tr("minimum %1").arg(pair(m.x, m.y, form))
                       : tr("maximum %1").arg(pair(m.x, m.y, form));
    case Mark::Kind::y_intercept:
        return tr("y-intercept %1").arg(pair(m.x, m.y, form));
    }
    return {};
}

QString PointWords::axis(const nelmora::Coordinate& h, const QString& var, Form form) {
    return tr("axis %1", "the axis of symmetry, x = h").arg(equation(var, h, form));
}

QString PointWords::trace(const Shape& s, const TracePoint& p, const QString& var) {
    const Form form = Form::label;
    if (!p.feature) {
        const QString y =
            p.y_text.decimal.exact ? QStringLiteral("y = ") : QStringLiteral("y \u2248 ");
        return var + " = " + text(p.x_text.text) + ", " + y + text(p.y_text.decimal.text);
    }
    // Every special point standing here, named in turn: a double root is a root and the vertex.
    QStringList names;
    const double at = s.features[*p.feature].mark.at.x;
    for (std::size_t i = *p.feature; i < s.features.size() && s.features[i].mark.at.x == at; ++i)
        switch (s.features[i].mark.kind) {
        case Mark::Kind::root:
            names << tr("root");
            break;
        case Mark::Kind::vertex:
            names << (sgn(s.a) > 0 ? tr("vertex, minimum") : tr("vertex, maximum"));
            break;
        case Mark::Kind::y_intercept:
            names << tr("y-intercept");
            break;
        }
    return names.join(QStringLiteral(", ")) + ", " + var + " = " + value(p.x_text, form) +
           ", y = " + value(p.y_text, form);
}

QString PointWords::picture(const PlotPlan& plan) {
    const Form form = Form::label;
    QStringList roots;
    QString extremum, intercept;
    for (const Mark& m : plan.marks)
        switch (m.kind) {
        case Mark::Kind::root:
            roots << value(m.x, form);
            break;
        case Mark::Kind::vertex:
            extremum = plan.upwards ? tr("minimum at %1").arg(pair(m.x, m.y, form))
                                    : tr("maximum at %1").arg(pair(m.x, m.y, form));
            break;
        case Mark::Kind::y_intercept:
            intercept = tr("y-intercept at %1").arg(pair(m.x, m.y, form));
            break;
        }
    // A double root is both a root and the vertex: it is named once, as the root.
    QString crossing;
    if (roots.isEmpty())
        crossing = tr("not crossing the axis");
    else if (roots.size() == 1)
        crossing = tr("touching the axis at %1").arg(roots[0]);
    else
        crossing = tr("crossing the axis at %1 and %2").arg(roots[0], roots[1]);
    QStringList parts{plan.upwards ? tr("Parabola opening upwards")
                                   : tr("Parabola opening downwards"),
                      crossing, extremum};
    if (!intercept.isEmpty())
        parts << intercept;
    return parts.join(QStringLiteral(", "));
}

QString PointWords::bounds(const PlotPlan& plan, const QString& var) {
    const QString y = text(plan.y_title);
    return tr("%1 from %2 to %3, %4 from %5 to %6")
        .arg(var, spoken_number(axis_number(plan.x, plan.view.x_min)),
             spoken_number(axis_number(plan.x, plan.view.x_max)), y,
             spoken_number(axis_number(plan.y, plan.view.y_min)),
             spoken_number(axis_number(plan.y, plan.view.y_max)));
}

QString PointWords::limit(ViewLimit limit, bool zooming) {
    switch (limit) {
    case ViewLimit::none:
        break;
    case ViewLimit::too_deep:
        return tr("cannot zoom in further: a double cannot tell apart what the view would show");
    case ViewLimit::too_far:
        return zooming ? tr("cannot zoom out further: the view would pass the range of a double")
                       : tr("cannot move further: the view would pass the range of a double");
    }
    return {};
}

} // namespace tarvexa
