// SPDX-License-Identifier: GPL-3.0-or-later
#include "translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tarvexa {

bool install_translations(QCoreApplication& app, const QLocale& locale) {
    // In the C locale the texts stay as written, as GNU programs ignore LANGUAGE there; Qt
    // would otherwise take its list of languages from LANGUAGE alone.
    if (locale.language() == QLocale::C)
        return false;
    // Our own catalogue sits in the resources, so looking for it costs no file system access;
    // only when it is there is Qt's looked for on disk.
    auto* own = new QTranslator(&app);
    if (!own->load(locale, QStringLiteral("tarvexa"), QStringLiteral("_"),
                   QStringLiteral(":/i18n"))) {
        delete own;
        return false;
    }
    // Qt's catalogue for the same language: without it a Ukrainian window would open English
    // context menus. Missing (qt6-translations-l10n not installed), the menus stay English.
    auto* qt = new QTranslator(&app);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    QCoreApplication::installTranslator(own);
    return true;
}

} // namespace tarvexa
