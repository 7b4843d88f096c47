// SPDX-License-Identifier: GPL-3.0-or-later
#include "shortening.h"

#include <QStringView>

namespace tarvexa {

// Expects s to be longer than 2 * keep, as both callers here ensure; otherwise the two ends would
// overlap and repeat text.
QString cut_middle(const QString& s, qsizetype keep) {
    qsizetype head = keep, tail_start = s.size() - keep;
    // A surrogate pair split by a cut is dropped whole, so an end may hold keep - 1 units.
    if (head > 0 && s[head - 1].isHighSurrogate())
        --head;
    if (tail_start < s.size() && s[tail_start].isLowSurrogate())
        ++tail_start;
    return s.left(head) + QChar(0x2026) + s.mid(tail_start);
}

QString elide_middle(const QString& s, qsizetype room) {
    return s.size() <= room ? s : cut_middle(s, room / 2);
}

QString long_numbers_shortened(const QString& text, bool* shortened) {
    if (shortened)
        *shortened = false;
    QString out;
    qsizetype run = -1;
    const auto flush = [&](qsizetype end) {
        if (run < 0)
            return;
        // 800 digits stay whole; 1000 become 400, the ellipsis and 400.
        if (end - run > 2 * kept_digits) {
            out += cut_middle(text.mid(run, end - run), kept_digits);
            if (shortened)
                *shortened = true;
        } else {
            out += QStringView(text).mid(run, end - run);
        }
        run = -1;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isDigit()) {
            if (run < 0)
                run = i;
            continue;
        }
        // Any non-digit ends the run, so a fraction's numerator and denominator are measured
        // separately.
        flush(i);
        out += text[i];
    }
    // A run reaching the end has no later character to flush it.
    flush(text.size());
    return out;
}

} // namespace tarvexa
