// SPDX-License-Identifier: GPL-3.0-or-later
// The Calculate handler: reads a b c, solves in the chosen number kind and shows what the result
// carries, greying every widget that holds no current result.
#include "widget.h"

#include "ui_form.h"

#include "errors.h"
#include "factored_form.h"
#include "failure_text.h"
#include "fit_text.h"
#include "number_text.h"
#include "parabola.h"
#include "solver.h"

#include <QAction>
#include <QKeySequence>
#include <exception>
#include <gmpxx.h>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using tarvexa::GraphLink;
using tarvexa::show_fitted;
using tarvexa::WorkingLink;

// A coefficient field the window cannot read. Its what() quotes the offending text already, in
// the window's language, so it is reported as it stands.
class InputError : public std::runtime_error {
public:
    explicit InputError(const QString& why) : std::runtime_error(why.toStdString()) {}
};

QString quoted(const std::string& text) {
    return QString::fromStdString(nelmora::detail::quote_for_message(text));
}

// Decimal digits with an optional sign and nothing else. GMP's own parser skips white space
// inside the digits and refuses '+', so the text is checked here before it gets there.
mpz_class parse_integer(const QString& token) {
    const std::string text = token.toStdString();
    const std::size_t first_digit = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    bool digits_only = text.size() > first_digit;
    for (std::size_t i = first_digit; i < text.size(); ++i)
        digits_only = digits_only && text[i] >= '0' && text[i] <= '9';
    if (!digits_only)
        throw InputError(Widget::tr("not an integer: %1").arg(quoted(text)));
    return mpz_class(text[0] == '+' ? text.substr(1) : text, 10);
}

// Text pasted from a web page or a document often has no-break or other Unicode spaces between
// the numbers. QChar::isSpace takes every space separator (U+00A0, U+2000 to U+200A, U+202F,
// U+3000, ...), the line and paragraph separators and the ASCII blanks; all of them lie in the
// Basic Multilingual Plane, so looking at single UTF-16 units is enough.
QStringList split_at_white_space(const QString& line) {
    QStringList tokens;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        const bool blank = i == line.size() || line[i].isSpace();
        if (blank && start >= 0) {
            tokens.append(line.mid(start, i - start));
            start = -1;
        } else if (!blank && start < 0) {
            start = i;
        }
    }
    return tokens;
}

std::vector<mpz_class> parse_coefficients(const QString& line) {
    // The field holds one unit more than it accepts, so a paste it had to cut ends here.
    if (line.size() > Widget::max_abc_length)
        throw InputError(Widget::tr("too long: more than %1 characters")
                             .arg(QString::number(Widget::max_abc_length)));
    std::vector<mpz_class> values;
    for (const QString& token : split_at_white_space(line))
        values.push_back(parse_integer(token));
    if (values.empty())
        throw InputError(Widget::tr("expected three integers a b c"));
    if (values.size() != 3)
        throw InputError(
            Widget::tr("expected three integers a b c: %1").arg(quoted(line.toStdString())));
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

// The graph keeps the solve, to draw from when it is open; the working keeps the coefficients
// and the roots as the boxes show them.
template <class N>
void show_and_keep(Ui_Widget& ui, GraphLink& graph, WorkingLink& working,
                   nelmora::DiscrResult<N> res, const std::vector<mpz_class>& abc,
                   const std::string& var) {
    show_result(ui, res, abc[0], var);
    QStringList boxes;
    for (const N& x : res.Xs)
        boxes << shown(nelmora::trim_number(x.to_string()));
    working.set_result({abc[0], abc[1], abc[2], shown(var), boxes});
    graph.set_result([abc, res = std::move(res), var] {
        return tarvexa::make_parabola(abc[0], abc[1], abc[2], res, var);
    });
}

} // namespace

Widget::Widget(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui_Widget>()) {
    ui->setupUi(this);
    connect(ui->pushButton_calc, &QPushButton::clicked, this, &Widget::btn_click);
    // Enter in either field calculates, as a click on Calculate does.
    connect(ui->lineEdit_abc, &QLineEdit::returnPressed, this, &Widget::btn_click);
    connect(ui->lineEdit_var, &QLineEdit::returnPressed, this, &Widget::btn_click);
    ui->lineEdit_abc->setMaxLength(max_abc_length + 1);

    // The graph opens from outside the form: a shortcut, and the window background's context
    // menu, which lists the window's actions.
    auto* open_graph = new QAction(tr("Graph"), this);
    open_graph->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(open_graph, &QAction::triggered, this, [this] { graph.open(); });
    addAction(open_graph);
    auto* open_working = new QAction(tr("Working"), this);
    open_working->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(open_working, &QAction::triggered, this, [this] { working.open(); });
    addAction(open_working);
    tarvexa::claim_shortcut_from_fields(this, open_working->shortcut());
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

Widget::~Widget() = default;

void Widget::btn_click() {
    // Everything is greyed first, so a pass that fails anywhere leaves no stale result looking
    // current; the boxes keep their texts, only disabled.
    ui->label_d->setEnabled(false);
    ui->textBrowser_d->setEnabled(false);
    ui->label_d0->setEnabled(false);
    ui->label_dsqrt->setEnabled(false);
    ui->textBrowser_dsqrt->setEnabled(false);
    ui->label_x1->setEnabled(false);
    ui->textBrowser_x1->setEnabled(false);
    ui->label_x2->setEnabled(false);
    ui->textBrowser_x2->setEnabled(false);
    ui->textBrowser_multipliers->setEnabled(false);
    ui->label_d0->setText(QString());

    const QString line = ui->lineEdit_abc->text();
    try {
        const std::vector<mpz_class> abc = parse_coefficients(line);
        const bool fractions = ui->checkBox_frc->isChecked();
        QString var = ui->lineEdit_var->text();
        if (var.isEmpty())
            var = QStringLiteral("x");
        show_fitted(ui->label_x1, var + QStringLiteral("\u2081 ="));
        show_fitted(ui->label_x2, var + QStringLiteral("\u2082 ="));

        const std::string var_text = var.toStdString();
        if (fractions)
            show_and_keep(*ui, graph, working,
                          nelmora::discriminant(abc[0], abc[1], abc[2], nelmora::kind::Frc,
                                                nelmora::full_output),
                          abc, var_text);
        else
            show_and_keep(*ui, graph, working,
                          nelmora::discriminant(abc[0], abc[1], abc[2], nelmora::kind::Dec,
                                                nelmora::full_output),
                          abc, var_text);
    } catch (const InputError& e) {
        std::cerr << std::string("tarvexa: ") + e.what() + '\n' << std::flush;
        graph.set_failure(e.what());
        working.set_failure(QString::fromStdString(e.what()));
    } catch (const std::exception& e) {
        // A Qt slot must not let an exception through; the window stays as the failure left it.
        const std::string why = tarvexa::failure_text(e).toStdString() + ": " +
                                nelmora::detail::quote_for_message(line.toStdString());
        std::cerr << "tarvexa: " + why + '\n' << std::flush;
        graph.set_failure(why);
        working.set_failure(QString::fromStdString(why));
    }
}
