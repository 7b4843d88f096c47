// SPDX-License-Identifier: GPL-3.0-or-later
#include "failure_text.h"

#include <QCoreApplication>

namespace tarvexa {

namespace {

// The texts are marked where they stand, for lupdate, and looked up here.
QString translated(const char* text) {
    // The context must be the one named in the QT_TRANSLATE_NOOP marks. Those only mark a literal
    // and leave it unchanged, so the literal itself is the key looked up here.
    return QCoreApplication::translate("Widget", text);
}

} // namespace

// Picks the sentence by `problem` and fills in the fields that kind uses; the other fields are not
// read. The switch has no default, so a compiler that checks enum switches can point out a new
// problem left without words.
QString failure_text(const nelmora::InputFailure& failure) {
    using nelmora::InputProblem;
    const QString quoted = QString::fromStdString(failure.quoted);
    switch (failure.problem) {
    case InputProblem::too_few_values:
        return translated(QT_TRANSLATE_NOOP("Widget", "too few values: expected a b c"));
    case InputProblem::not_a_number:
        // With "1,5" quoted and "1.5" as the hint this reads "not a number: 1,5 (use a point:
        // 1.5)". Both go into one arg call: chained calls would take a "%2" typed by the user for
        // a placeholder.
        if (!failure.comma_hint.empty())
            return translated(QT_TRANSLATE_NOOP("Widget", "not a number: %1 (use a point: %2)"))
                .arg(quoted, QString::fromStdString(failure.comma_hint));
        return translated(QT_TRANSLATE_NOOP("Widget", "not a number: %1")).arg(quoted);
    case InputProblem::exponent_out_of_range:
        return translated(QT_TRANSLATE_NOOP("Widget", "not a number: %1 (exponent out of range)"))
            .arg(quoted);
    case InputProblem::zero_denominator:
        return translated(QT_TRANSLATE_NOOP("Widget", "division by zero"));
    case InputProblem::not_quadratic: {
        // A written equation whose x² cancels says what is left, and its answer.
        const nelmora::Remainder& r = failure.remainder;
        const QString left = QString::fromStdString(r.equation);
        const QString var = QString::fromStdString(r.variable);
        switch (r.kind) {
        // Nothing is known of what is left, so this leaves the inner switch for the plain sentence
        // after it.
        case nelmora::Remainder::Kind::none:
            break;
        // With the equation "2x = 4", the variable "x" and the root "2", the text ends in "2x = 4:
        // x = 2".
        case nelmora::Remainder::Kind::one_root:
            return translated(
                       QT_TRANSLATE_NOOP("Widget", "a = 0: not a quadratic equation; %1: %2 = %3"))
                .arg(left, var, QString::fromStdString(r.root));
        // What is left holds whatever the variable is, as "0 = 0" does.
        case nelmora::Remainder::Kind::every_x:
            return translated(
                       QT_TRANSLATE_NOOP("Widget",
                                         "a = 0: not a quadratic equation; %1: true for every %2"))
                .arg(left, var);
        // What is left can never hold, as with "0 = 1".
        case nelmora::Remainder::Kind::no_x:
            return translated(
                       QT_TRANSLATE_NOOP("Widget",
                                         "a = 0: not a quadratic equation; %1: no %2 satisfies it"))
                .arg(left, var);
        }
        return translated(QT_TRANSLATE_NOOP("Widget", "a = 0: not a quadratic equation"));
    }
    case InputProblem::a_too_small:
        return translated(QT_TRANSLATE_NOOP("Widget", "a is too small: 2a cannot be told from 0"));
    case InputProblem::no_equals:
        return translated(QT_TRANSLATE_NOOP("Widget", "no '='"));
    case InputProblem::several_equals:
        return translated(QT_TRANSLATE_NOOP("Widget", "more than one '='"));
    case InputProblem::nothing_before_equals:
        return translated(QT_TRANSLATE_NOOP("Widget", "nothing before '='"));
    case InputProblem::nothing_after_equals:
        return translated(QT_TRANSLATE_NOOP("Widget", "nothing after '='"));
    case InputProblem::unreadable:
        return translated(QT_TRANSLATE_NOOP("Widget", "cannot read '%1'")).arg(quoted);
    case InputProblem::unclosed_bracket:
        return translated(QT_TRANSLATE_NOOP("Widget", "unclosed bracket: '%1'")).arg(quoted);
    case InputProblem::power_too_high:
        return translated(QT_TRANSLATE_NOOP("Widget", "cannot read '%1': the highest power is 2"))
            .arg(quoted);
    case InputProblem::two_variables:
        // For "x" and "x2" with `square_of` "x", the text adds "(the square of x is written x^2)".
        // %3 stands twice in it, and arg replaces both. Without `square_of` the two names are
        // given alone.
        if (!failure.square_of.empty())
            return translated(
                       QT_TRANSLATE_NOOP(
                           "Widget", "two variables: %1 and %2 (the square of %3 is written %3^2)"))
                .arg(quoted, QString::fromStdString(failure.second_quoted),
                     QString::fromStdString(failure.square_of));
        return translated(QT_TRANSLATE_NOOP("Widget", "two variables: %1 and %2"))
            .arg(quoted, QString::fromStdString(failure.second_quoted));
    // The number comes from the constant and not from the sentence, so a changed limit needs no
    // new translation.
    case InputProblem::brackets_too_deep:
        return translated(QT_TRANSLATE_NOOP("Widget", "brackets nested more than %1 deep"))
            .arg(nelmora::InputFailure::deepest_brackets);
    case InputProblem::term_out_of_range:
        return translated(QT_TRANSLATE_NOOP("Widget", "cannot read '%1': too large or too small"))
            .arg(quoted);
    case InputProblem::two_relations:
        return translated(QT_TRANSLATE_NOOP("Widget", "two relations"));
    case InputProblem::relation_and_equals:
        return translated(QT_TRANSLATE_NOOP("Widget", "a relation and '='"));
    case InputProblem::nothing_before_relation:
        return translated(QT_TRANSLATE_NOOP("Widget", "nothing before '%1'")).arg(quoted);
    case InputProblem::nothing_after_relation:
        return translated(QT_TRANSLATE_NOOP("Widget", "nothing after '%1'")).arg(quoted);
    case InputProblem::a_cancels:
        return translated(QT_TRANSLATE_NOOP("Widget", "a cancels: not a quadratic inequality"));
    case InputProblem::not_quadratic_inequality:
        return translated(QT_TRANSLATE_NOOP("Widget", "a = 0: not a quadratic inequality"));
    }
    // Reached only by a value that matches no case above. It keeps the function from ending
    // without a return.
    return unexpected_failure_text();
}

// Works in two steps: the kind settles division by zero, overflow and underflow by itself, and
// only an invalid operation goes on to be told apart by its operation. The operation is not looked
// at for the other kinds.
QString failure_text(const nelmora::ArithmeticError& e) {
    using nelmora::ArithmeticError;
    switch (e.kind()) {
    case ArithmeticError::Kind::division_by_zero:
        return translated(QT_TRANSLATE_NOOP("Widget", "division by zero"));
    case ArithmeticError::Kind::overflow:
        return translated(QT_TRANSLATE_NOOP("Widget", "overflow"));
    case ArithmeticError::Kind::underflow:
        return translated(
            QT_TRANSLATE_NOOP("Widget", "a result too small for 28 digits: tick Fractions"));
    // Leaves this switch for the one on the operation below.
    case ArithmeticError::Kind::invalid_operation:
        break;
    default:
        return unexpected_failure_text();
    }
    switch (e.operation()) {
    // The three NaN conditions are described in words, so each has a text of its own to translate
    // and is answered before the formula is asked for.
    case ArithmeticError::Operation::comparison_with_nan:
        return translated(QT_TRANSLATE_NOOP("Widget", "invalid operation: comparison with NaN"));
    case ArithmeticError::Operation::signalling_nan:
        return translated(QT_TRANSLATE_NOOP("Widget", "invalid operation: signalling NaN"));
    case ArithmeticError::Operation::nan_payload_too_long:
        return translated(QT_TRANSLATE_NOOP("Widget", "invalid operation: NaN payload too long"));
    // Other operations are named by their formula, looked up below.
    default:
        break;
    }
    // The formula of an invalid operation ("0 / 0") reads the same in every language.
    const std::string_view formula = nelmora::operation_formula(e.operation());
    // An operation without a formula gets the bare sentence, rather than one that ends in a colon
    // with nothing after it.
    if (formula.empty())
        return translated(QT_TRANSLATE_NOOP("Widget", "invalid operation"));
    // A string_view need not end in a null character, so its length is passed along with the
    // pointer.
    return translated(QT_TRANSLATE_NOOP("Widget", "invalid operation: %1"))
        .arg(QString::fromUtf8(formula.data(), static_cast<qsizetype>(formula.size())));
}

// The parameter has no name because the type alone decides the text.
QString failure_text(const nelmora::RangeError&) {
    return translated(QT_TRANSLATE_NOOP("Widget", "too large for a double"));
}

// The common fallback of the overloads above for a problem or kind they have no words for.
QString unexpected_failure_text() {
    return translated(QT_TRANSLATE_NOOP("Widget", "unexpected failure"));
}

} // namespace tarvexa
