// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is given of the main window where Qt's own view falls short: the window
// as a frame, the status line as a notification in a status bar, and the result boxes as
// read-only text whose value is read with their name.
#pragma once

class QWidget;

namespace tarvexa {

/// Installs the window's own accessible views. Qt makes and keeps an object's view the first
/// time anything asks for it, which may be while the form is being built: call this first.
void install_accessibility();

/// Tells a screen reader that the status line has something new to say: Orca speaks a
/// notification whenever it is shown, even when the focus is elsewhere.
void announce_shown(QWidget* notification);

} // namespace tarvexa
