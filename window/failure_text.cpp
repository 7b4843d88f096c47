// SPDX-License-Identifier: GPL-3.0-or-later
#include "failure_text.h"

#include "errors.h"

#include <QCoreApplication>
#include <string_view>

namespace tarvexa {

namespace {

// The texts are marked where they stand, for lupdate, and looked up here.
QString translated(const char* text) {
    return QCoreApplication::translate("Widget", text);
}

// The formula of an invalid operation ("0 / 0") reads the same in every language.
QString operation_of(const nelmora::ArithmeticError& e) {
    constexpr std::string_view head = "invalid operation: ";
    const std::string_view what = e.what();
    return QString::fromUtf8(what.starts_with(head) ? what.substr(head.size()) : what);
}

} // namespace

QString failure_text(const std::exception& e) {
    using nelmora::ArithmeticError;
    if (const auto* arithmetic = dynamic_cast<const ArithmeticError*>(&e)) {
        switch (arithmetic->kind()) {
        case ArithmeticError::Kind::division_by_zero:
            return translated(QT_TRANSLATE_NOOP("Widget", "division by zero"));
        case ArithmeticError::Kind::overflow:
            return translated(QT_TRANSLATE_NOOP("Widget", "overflow"));
        case ArithmeticError::Kind::invalid_operation:
            if (arithmetic->operation() == ArithmeticError::Operation::comparison_with_nan)
                return translated(
                    QT_TRANSLATE_NOOP("Widget", "invalid operation: comparison with NaN"));
            return translated(QT_TRANSLATE_NOOP("Widget", "invalid operation: %1"))
                .arg(operation_of(*arithmetic));
        default:
            break;
        }
    } else if (dynamic_cast<const nelmora::RangeError*>(&e)) {
        return translated(QT_TRANSLATE_NOOP("Widget", "too large for a double"));
    } else if (const auto* conversion = dynamic_cast<const nelmora::ConversionError*>(&e)) {
        const QString text = QString::fromStdString(conversion->quoted_text());
        if (conversion->reason() == nelmora::ConversionError::Reason::exponent_out_of_range)
            return translated(
                       QT_TRANSLATE_NOOP("Widget", "not a number: %1 (exponent out of range)"))
                .arg(text);
        return translated(QT_TRANSLATE_NOOP("Widget", "not a number: %1")).arg(text);
    }
    return QString::fromUtf8(e.what());
}

} // namespace tarvexa
