// SPDX-License-Identifier: GPL-3.0-or-later
// The window's language: tarvexa's own translation and Qt's, for the user's locale.
#pragma once

#include <QLocale>

class QCoreApplication;

namespace tarvexa {

/// Installs tarvexa's translation for `locale` (the window, the graph and their diagnostics),
/// and with it Qt's own for the standard context menus and dialogs. Where tarvexa has no
/// translation for the locale (C, English, any other language) nothing is installed, so the
/// window stays exactly as written in English. Call once the application object exists and
/// before the window is made; the translators belong to `app`. True when one was installed.
bool install_translations(QCoreApplication& app, const QLocale& locale = QLocale::system());

} // namespace tarvexa
