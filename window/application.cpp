// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "memory_exhaustion.h"

#include <new>

namespace tarvexa {

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        // This call must not return: control would otherwise run off the end of a function that
        // owes a bool.
        nelmora::exit_for_lack_of_memory();
    }
}

} // namespace tarvexa
