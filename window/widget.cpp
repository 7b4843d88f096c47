// SPDX-License-Identifier: GPL-3.0-or-later
// The Calculate handler: reads a b c, solves in the chosen number kind and shows what the result
// carries, greying every widget that holds no current result.
#include "widget.h"

#include "errors.h"
#include "factored_form.h"
#include "fit_text.h"
#include "number_text.h"
#include "solver.h"

#include <QRegularExpression>
#include <exception>
#include <gmpxx.h>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A coefficient field the window cannot read. Its what() quotes the offending text already, so
// it is reported as it stands.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decimal digits with an optional sign and nothing else. GMP's own parser skips white space
// inside the digits and refuses '+', so the text is checked here before it gets there.
mpz_class parse_integer(const QString& token) {
    const std::string text = token.toStdString();
    const std::size_t first_digit = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    bool digits_only = text.size() > first_digit;
    for (std::size_t i = first_digit; i < text.size(); ++i)
        digits_only = digits_only && text[i] >= '0' && text[i] <= '9';
    if (!digits_only)
        throw InputError("not an integer: " + nelmora::detail::quote_for_message(text));
    return mpz_class(text[0] == '+' ? text.substr(1) : text, 10);
}

std::vector<mpz_class> parse_coefficients(const QString& line) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    std::vector<mpz_class> values;
    for (const QString& token : line.split(blanks, Qt::SkipEmptyParts))
        values.push_back(parse_integer(token));
    if (values.empty())
        throw InputError("expected three integers a b c");
    if (values.size() != 3)
        throw InputError("expected three integers a b c: " +
                         nelmora::detail::quote_for_message(line.toStdString()));
    return values;
}

QString shown(const std::string& text) {
    return QString::fromStdString(text);
}

template <class N>
void show_result(Ui_Widget& ui, const nelmora::DiscrResult<N>& res, const mpz_class& a,
                 const std::string& var) {
    ui.label_d->setEnabled(true);
    ui.textBrowser_d->setEnabled(true);
    ui.label_d0->setEnabled(true);
    show_fitted(ui.textBrowser_d, shown(res.discr.to_string()));

    const int d_sign = res.discr.sign();
    if (d_sign < 0) {
        ui.label_d0->setText(QStringLiteral("< 0"));
        return;
    }

    ui.label_dsqrt->setEnabled(true);
    ui.textBrowser_dsqrt->setEnabled(true);
    ui.label_x1->setEnabled(true);
    ui.textBrowser_x1->setEnabled(true);
    show_fitted(ui.textBrowser_dsqrt, shown(nelmora::trim_number(res.Dsqrt->to_string())));

    if (d_sign > 0) {
        ui.label_d0->setText(QStringLiteral("> 0"));
        ui.label_x2->setEnabled(true);
        ui.textBrowser_x2->setEnabled(true);
        show_fitted(ui.textBrowser_x1, shown(nelmora::trim_number(res.Xs[0].to_string())));
        show_fitted(ui.textBrowser_x2, shown(nelmora::trim_number(res.Xs[1].to_string())));
    } else {
        ui.label_d0->setText(QStringLiteral("= 0"));
        show_fitted(ui.textBrowser_x1, shown(nelmora::trim_number(res.Xs[0].to_string())));
    }

    ui.textBrowser_multipliers->setEnabled(true);
    show_fitted(ui.textBrowser_multipliers, shown(nelmora::to_multipliers(a, res.Xs, var)));
}

} // namespace

Widget::Widget(QWidget* parent) : QWidget(parent) {
    ui.setupUi(this);
    connect(ui.pushButton_calc, &QPushButton::clicked, this, &Widget::btn_click);
}

void Widget::btn_click() {
    // Everything is greyed first, so a pass that fails anywhere leaves no stale result looking
    // current; the boxes keep their texts, only disabled.
    ui.label_d->setEnabled(false);
    ui.textBrowser_d->setEnabled(false);
    ui.label_d0->setEnabled(false);
    ui.label_dsqrt->setEnabled(false);
    ui.textBrowser_dsqrt->setEnabled(false);
    ui.label_x1->setEnabled(false);
    ui.textBrowser_x1->setEnabled(false);
    ui.label_x2->setEnabled(false);
    ui.textBrowser_x2->setEnabled(false);
    ui.textBrowser_multipliers->setEnabled(false);
    ui.label_d0->setText(QString());

    const QString line = ui.lineEdit_abc->text();
    try {
        const std::vector<mpz_class> abc = parse_coefficients(line);
        const bool fractions = ui.checkBox_frc->isChecked();
        QString var = ui.lineEdit_var->text();
        if (var.isEmpty())
            var = QStringLiteral("x");
        show_fitted(ui.label_x1, var + QStringLiteral("\u2081 ="));
        show_fitted(ui.label_x2, var + QStringLiteral("\u2082 ="));

        const std::string var_text = var.toStdString();
        if (fractions)
            show_result(ui,
                        nelmora::discriminant(abc[0], abc[1], abc[2], nelmora::kind::Frc,
                                              nelmora::full_output),
                        abc[0], var_text);
        else
            show_result(ui,
                        nelmora::discriminant(abc[0], abc[1], abc[2], nelmora::kind::Dec,
                                              nelmora::full_output),
                        abc[0], var_text);
    } catch (const InputError& e) {
        std::cerr << std::string("tarvexa: ") + e.what() + '\n' << std::flush;
    } catch (const std::exception& e) {
        // A Qt slot must not let an exception through; the window stays as the failure left it.
        std::cerr << std::string("tarvexa: ") + e.what() + ": " +
                         nelmora::detail::quote_for_message(line.toStdString()) + '\n'
                  << std::flush;
    }
}
