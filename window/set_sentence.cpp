// SPDX-License-Identifier: GPL-3.0-or-later
#include "set_sentence.h"

#include "status_line.h"

#include <vector>

namespace tarvexa {

// Reads the set's shape first and writes the ends only for shapes that have them; for every and
// none all six strings stay empty, which set_sentence must cope with.
SetLine set_line(const nelmora::ExactRoots& r, nelmora::Relation relation) {
    SetLine line;
    line.set = nelmora::solution_set(r, relation);
    const nelmora::SetShape shape = line.set.shape;
    if (shape == nelmora::SetShape::every || shape == nelmora::SetShape::none)
        return line; // no end to write, and none may be real
    line.low = nelmora::root_text(r, line.set.low);
    line.high = nelmora::root_text(r, line.set.high);
    // These stay empty for an end with no short decimal, and set_sentence then falls back to the
    // exact text.
    line.low_decimal = nelmora::short_decimal_text(r, line.set.low);
    line.high_decimal = nelmora::short_decimal_text(r, line.set.high);
    line.low_rounded = nelmora::root_decimal_text(r, line.set.low, rounded_digits).text;
    line.high_rounded = nelmora::root_decimal_text(r, line.set.high, rounded_digits).text;
    return line;
}

QString set_sentence(const SetLine& line, const QString& var, bool decimals, SetWording wording) {
    // Rounding wins over decimals. With decimals on, 5/2 is written 2.5, while (3 − √5)/2 has an
    // empty decimal and stays exact.
    const auto end = [&](const std::string& exact, const std::string& decimal,
                         const std::string& rounded) {
        if (wording == SetWording::rounded_words)
            return rounded;
        return decimals && !decimal.empty() ? decimal : exact;
    };
    const std::string low = end(line.low, line.low_decimal, line.low_rounded);
    const std::string high = end(line.high, line.high_decimal, line.high_rounded);
    const std::vector<std::string> statements =
        nelmora::set_statements(line.set, nelmora::SetNotation::text(var.toStdString()), low, high);

    // Two statements are joined, as in "x < 2 or x > 3". With no statement the shape decides, and
    // whatever is not every reads as "no x".
    QString words;
    if (statements.size() == 2)
        words = StatusLine::tr("%1 or %2")
                    .arg(QString::fromStdString(statements.front()),
                         QString::fromStdString(statements.back()));
    else if (statements.size() == 1)
        words = QString::fromStdString(statements.front());
    else if (line.set.shape == nelmora::SetShape::every)
        words = StatusLine::tr("every %1").arg(var);
    else
        words = StatusLine::tr("no %1").arg(var);

    // Only whole goes on to the intervals, so rounded ends never reach interval notation.
    switch (wording) {
    case SetWording::whole:
        break;
    case SetWording::words:
        return words;
    case SetWording::rounded_words:
        return StatusLine::tr("%1 (ends rounded)").arg(words);
    }
    // In languages that write a decimal comma the ends of an interval are parted by a
    // semicolon; the window writes a decimal point in every language, but its readers know
    // their intervals as their schools write them.
    const QString separator =
        StatusLine::tr(", ", "between the ends of an interval in interval notation: (2, 3)");
    // Takes the same low and high as the words, so both halves of the sentence write an end alike.
    const std::string intervals = nelmora::interval_text(
        line.set, nelmora::IntervalNotation::text(separator.toStdString()), low, high);
    // One arg call fills both places in a single pass, so a %2 inside words would not be replaced.
    return StatusLine::tr("%1, that is %2").arg(words, QString::fromStdString(intervals));
}

} // namespace tarvexa
