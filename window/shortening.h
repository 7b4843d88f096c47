// SPDX-License-Identifier: GPL-3.0-or-later
// Long texts shortened in their middle, as the window shows them: the two ends kept, an
// ellipsis between, the whole left to a tooltip, a copy or an accessible description.
#pragma once

#include <QString>

namespace tarvexa {

/// Digits of a number kept at each end where the window shortens it. Qt lays out a paragraph
/// whole, even to show its first lines, and a coefficient field of 100,000 characters gives a
/// working of millions: shown whole it would take seconds (bench/working_window.cpp).
inline constexpr qsizetype kept_digits = 400;

/// The first and last `keep` characters of s with "…" between; a cut never falls between the
/// two halves of a character beyond the Basic Multilingual Plane.
QString cut_middle(const QString& s, qsizetype keep);

/// s as it is when it has at most `room` characters, otherwise cut_middle(s, room / 2).
QString elide_middle(const QString& s, qsizetype room);

/// The text with each run of more than 2·kept_digits digits shortened to its two ends;
/// `shortened`, where given, tells whether any was.
QString long_numbers_shortened(const QString& text, bool* shortened = nullptr);

} // namespace tarvexa
