// SPDX-License-Identifier: GPL-3.0-or-later
// tarvexa's application object. Memory that runs out in anything the event loop runs ends the
// program as it does everywhere else: Qt's own containers allocate with malloc and throw
// std::bad_alloc themselves, which Qt's loop would otherwise report as a stray exception and
// throw on into a crash.
#pragma once

#include <QApplication>

namespace tarvexa {

class Application : public QApplication {
public:
    Application(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace tarvexa
