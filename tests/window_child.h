// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests reach each widget by its object name, as the form names it.
#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

/// The child of `parent` named `name`; a missing one ends the test run, since every check
/// after it would only repeat that.
template <class T> T* child(QObject& parent, const QString& name) {
    T* found = parent.findChild<T*>(name);
    if (!found)
        qFatal("no child %s", qPrintable(name));
    return found;
}
