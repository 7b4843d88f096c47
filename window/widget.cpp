// SPDX-License-Identifier: GPL-3.0-or-later
// The Calculate handler: reads a b c, solves in the chosen number kind and shows what the result
// carries, greying every widget that holds no current result.
#include "widget.h"

#include "errors.h"
#include "factored_form.h"
#include "number_text.h"
#include "parabola.h"
#include "solver.h"

#include <QAction>
#include <QKeySequence>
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
    ui.textBrowser_d->setText(shown(res.discr.to_string()));

    const int d_sign = res.discr.sign();
    if (d_sign < 0) {
        ui.label_d0->setText(QStringLiteral("< 0"));
        return;
    }

    ui.label_dsqrt->setEnabled(true);
    ui.textBrowser_dsqrt->setEnabled(true);
    ui.label_x1->setEnabled(true);
    ui.textBrowser_x1->setEnabled(true);
    ui.textBrowser_dsqrt->setText(shown(nelmora::trim_number(res.Dsqrt->to_string())));

    if (d_sign > 0) {
        ui.label_d0->setText(QStringLiteral("> 0"));
        ui.label_x2->setEnabled(true);
        ui.textBrowser_x2->setEnabled(true);
        ui.textBrowser_x1->setText(shown(nelmora::trim_number(res.Xs[0].to_string())));
        ui.textBrowser_x2->setText(shown(nelmora::trim_number(res.Xs[1].to_string())));
    } else {
        ui.label_d0->setText(QStringLiteral("= 0"));
        ui.textBrowser_x1->setText(shown(nelmora::trim_number(res.Xs[0].to_string())));
    }

    ui.textBrowser_multipliers->setEnabled(true);
    ui.textBrowser_multipliers->setText(shown(nelmora::to_multipliers(a, res.Xs, var)));
}

// The graph keeps the solve, to draw from when it is open.
template <class N>
void show_and_keep(Ui_Widget& ui, GraphLink& graph, nelmora::DiscrResult<N> res,
                   const std::vector<mpz_class>& abc, const std::string& var) {
    show_result(ui, res, abc[0], var);
    graph.set_result([abc, res = std::move(res), var] {
        return tarvexa::make_parabola(abc[0], abc[1], abc[2], res, var);
    });
}

} // namespace

Widget::Widget(QWidget* parent) : QWidget(parent) {
    ui.setupUi(this);
    connect(ui.pushButton_calc, &QPushButton::clicked, this, &Widget::btn_click);

    // The graph opens from outside the form: a shortcut, and the window background's context
    // menu, which lists the window's actions.
    auto* open_graph = new QAction(tr("Graph"), this);
    open_graph->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(open_graph, &QAction::triggered, this, [this] { graph.open(); });
    addAction(open_graph);
    setContextMenuPolicy(Qt::ActionsContextMenu);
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
        ui.label_x1->setText(var + QStringLiteral("\u2081 ="));
        ui.label_x2->setText(var + QStringLiteral("\u2082 ="));

        const std::string var_text = var.toStdString();
        if (fractions)
            show_and_keep(ui, graph,
                          nelmora::discriminant(abc[0], abc[1], abc[2], nelmora::kind::Frc,
                                                nelmora::full_output),
                          abc, var_text);
        else
            show_and_keep(ui, graph,
                          nelmora::discriminant(abc[0], abc[1], abc[2], nelmora::kind::Dec,
                                                nelmora::full_output),
                          abc, var_text);
    } catch (const InputError& e) {
        std::cerr << std::string("tarvexa: ") + e.what() + '\n' << std::flush;
        graph.set_failure(e.what());
    } catch (const std::exception& e) {
        // A Qt slot must not let an exception through; the window stays as the failure left it.
        const std::string why =
            std::string(e.what()) + ": " + nelmora::detail::quote_for_message(line.toStdString());
        std::cerr << "tarvexa: " + why + '\n' << std::flush;
        graph.set_failure(why);
    }
}
