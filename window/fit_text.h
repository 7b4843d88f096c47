// SPDX-License-Identifier: GPL-3.0-or-later
// Result boxes and captions have fixed sizes made for short answers at 28 pt. These functions set
// a text and shrink its font just enough for the whole of it to show.
#pragma once

#include <QChar>

class QLabel;
class QString;
class QTextBlock;
class QTextBrowser;

namespace tarvexa {

/// Below this size a text that is too wide for one line is wrapped over the box's lines instead.
inline constexpr double one_line_min_points = 12;
/// No result is shown smaller than this; a text too long even then scrolls, at this size.
inline constexpr double min_points = 9;
/// Captions do not scroll, so they may shrink further before the text is cut off.
inline constexpr double caption_min_points = 6;

/// Ends a line broken inside a run of digits (or of a name's letters): the text goes on.
inline constexpr QChar continuation_mark{0x21a9};

/// Sets a result box's text through setText (plain or rich, as the text looks) and makes the text
/// its tooltip. A text that fits at the box's own font is shown exactly as setText shows it;
/// otherwise the document's font is the largest (in half points) at which the whole text fits:
/// on one line down to one_line_min_points; else the larger of one line down to min_points and
/// lines broken only where the pieces cannot be misread (after a fraction bar, before an
/// exponent's E, between factors); else lines broken inside numbers too, each such line ending
/// in continuation_mark, with at least three digits on either side. A longer text scrolls at
/// min_points, broken the same way. The document always holds the exact text, so copying and
/// screen readers get the whole value. Example: `show_fitted(box, "0.5")`.
void show_fitted(QTextBrowser* box, const QString& text);

/// Whether line `line` of a block that show_fitted laid out ends with continuation_mark.
bool ends_with_mark(const QTextBlock& block, int line);

/// Makes a result box show a focus mark round its contents while it has the keyboard focus
/// (show_fitted does this too); the box's size and text are not touched.
void show_focus(QTextBrowser* box);

/// Sets a caption's text, on one line in the largest size (down to caption_min_points, in half
/// points) at which its ink stays inside the label; the label's form font if it fits there. A
/// caption cut off even at the smallest size gets its text as its tooltip.
void show_fitted(QLabel* caption, const QString& text);

/// Sets a root caption: `name` followed by `tail` ("₁ ="), fitted as show_fitted does. Where
/// even caption_min_points cuts the caption off, the name is shortened in the middle instead
/// ("veloc…speed₁ ="), so the subscript and the sign stay, and the whole caption becomes the
/// label's tooltip and accessible name.
void show_fitted_caption(QLabel* caption, const QString& name, const QString& tail);

} // namespace tarvexa
