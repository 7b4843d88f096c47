// SPDX-License-Identifier: GPL-3.0-or-later
// The Calculate handler: reads a b c, solves in the chosen number kind and shows what the result
// carries, greying every widget that holds no current result.
#include "widget.h"

#include "ui_form.h"

#include "equation_reader.h"
#include "errors.h"
#include "factored_form.h"
#include "failure_text.h"
#include "fit_text.h"
#include "frc.h"
#include "memory_exhaustion.h"
#include "number_text.h"
#include "parabola.h"
#include "solver.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QKeySequence>
#include <QPointer>
#include <QScopeGuard>
#include <QShortcut>
#include <exception>
#include <gmpxx.h>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using tarvexa::GraphLink;
using tarvexa::show_fitted;
using tarvexa::WorkingLink;

QString quoted(const std::string& text) {
    return QString::fromStdString(nelmora::detail::quote_for_message(text));
}

// Decimal digits with an optional sign and nothing else. GMP's own parser skips white space
// inside the digits and refuses '+', so the text is checked here before it gets there.
std::optional<mpz_class> parse_integer(const std::string& text) {
    const std::size_t first_digit = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    bool digits_only = text.size() > first_digit;
    for (std::size_t i = first_digit; i < text.size(); ++i)
        digits_only = digits_only && text[i] >= '0' && text[i] <= '9';
    if (!digits_only)
        return std::nullopt;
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

// The field's three integers, or, in the window's words, why it holds none.
struct FieldValues {
    std::vector<mpz_class> abc;
    QString failure;
    QString variable = {};  ///< a written equation's, for the Variable field
    bool fractions = false; ///< a written equation with a division, as the console reads it
};

// A written equation ("2x² − 3x = 5"), read by the solver's reader as the console reads it. The
// window solves whole coefficients only, so one that collects into no integer is refused as a
// typed one is.
FieldValues read_written_equation(const QString& line) {
    auto read = nelmora::read_equation(line.toStdString());
    if (const auto* failure = std::get_if<nelmora::InputFailure>(&read))
        return {{}, tarvexa::failure_text(*failure)};
    const auto& equation = std::get<nelmora::WrittenEquation>(read);
    FieldValues out;
    for (const std::string* text : {&equation.a, &equation.b, &equation.c}) {
        nelmora::InputProblem problem{};
        const std::optional<nelmora::Frc> value = nelmora::Frc::read(*text, problem);
        if (!value || value->value().get_den() != 1)
            return {{}, Widget::tr("not an integer: %1").arg(quoted(*text))};
        out.abc.push_back(value->value().get_num());
    }
    out.variable = QString::fromStdString(equation.variable);
    out.fractions = equation.fractions;
    return out;
}

FieldValues read_field(const QString& line) {
    // The field holds one unit more than it accepts, so a paste it had to cut ends here.
    if (line.size() > Widget::max_abc_length)
        return {{},
                Widget::tr("too long: more than %1 characters")
                    .arg(QString::number(Widget::max_abc_length))};
    if (line.contains(QLatin1Char('=')))
        return read_written_equation(line);
    FieldValues out;
    for (const QString& token : split_at_white_space(line)) {
        const std::string text = token.toStdString();
        std::optional<mpz_class> value = parse_integer(text);
        if (!value)
            return {{}, Widget::tr("not an integer: %1").arg(quoted(text))};
        out.abc.push_back(*std::move(value));
    }
    if (out.abc.empty())
        out.failure = Widget::tr("expected three integers a b c");
    else if (out.abc.size() != 3)
        out.failure =
            Widget::tr("expected three integers a b c: %1").arg(quoted(line.toStdString()));
    return out;
}

QString shown(const std::string& text) {
    return QString::fromStdString(text);
}

// The sign as a screen reader should say it: "> 0" is read as "greater than, zero" or worse.
void show_sign(Ui_Widget& ui, int sign) {
    ui.label_d0->setText(sign < 0   ? QStringLiteral("< 0")
                         : sign > 0 ? QStringLiteral("> 0")
                                    : QStringLiteral("= 0"));
    ui.label_d0->setAccessibleDescription(sign < 0   ? Widget::tr("less than zero")
                                          : sign > 0 ? Widget::tr("greater than zero")
                                                     : Widget::tr("zero"));
}

QString outcome_sentence(int d_sign) {
    return d_sign < 0   ? Widget::tr("no real roots")
           : d_sign > 0 ? Widget::tr("two real roots")
                        : Widget::tr("one root");
}

// The window shows nothing new when a pass ends, and nothing at all when it fails; a screen
// reader user learns the outcome from the window itself instead. Its description becomes the
// sentence, which Qt's AT-SPI bridge reports as the frame's description change; the alert on
// the frame is for bridges that forward alerts (Qt 6.4's AT-SPI bridge drops them, and the
// toolkit has no announcement event before Qt 6.8).
void announce(QWidget* window, const QString& sentence) {
    window->setAccessibleDescription(sentence);
    QAccessibleEvent alert(window, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

// Qt exposes a plain QWidget as a client area, "filler" to a screen reader, even when it is a
// top-level window; the calculator's window is a frame, as every application window is.
QAccessibleInterface* window_as_frame(const QString& class_name, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (class_name == QLatin1String("Widget") && widget && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

template <class N>
int show_result(Ui_Widget& ui, const nelmora::DiscrResult<N>& res, const mpz_class& a,
                const std::string& var) {
    ui.label_d->setEnabled(true);
    ui.textBrowser_d->setEnabled(true);
    ui.label_d0->setEnabled(true);
    show_fitted(ui.textBrowser_d, shown(res.discr.to_string()));

    const int d_sign = res.discr.sign();
    show_sign(ui, d_sign);
    if (d_sign < 0)
        return d_sign;

    ui.label_dsqrt->setEnabled(true);
    ui.textBrowser_dsqrt->setEnabled(true);
    ui.label_x1->setEnabled(true);
    ui.textBrowser_x1->setEnabled(true);
    show_fitted(ui.textBrowser_dsqrt, shown(nelmora::trim_number(res.Dsqrt->to_string())));

    if (d_sign > 0) {
        ui.label_x2->setEnabled(true);
        ui.textBrowser_x2->setEnabled(true);
        show_fitted(ui.textBrowser_x1, shown(nelmora::trim_number(res.Xs[0].to_string())));
        show_fitted(ui.textBrowser_x2, shown(nelmora::trim_number(res.Xs[1].to_string())));
    } else {
        show_fitted(ui.textBrowser_x1, shown(nelmora::trim_number(res.Xs[0].to_string())));
    }

    ui.textBrowser_multipliers->setEnabled(true);
    show_fitted(ui.textBrowser_multipliers, shown(nelmora::to_multipliers(a, res.Xs, var)));
    return d_sign;
}

// The graph keeps the solve, to draw from when it is open; the working keeps the coefficients
// and the roots and the factored form as the boxes show them.
template <class N>
int show_and_keep(Ui_Widget& ui, GraphLink& graph, WorkingLink& working,
                  nelmora::DiscrResult<N> res, const std::vector<mpz_class>& abc,
                  const std::string& var) {
    const int d_sign = show_result(ui, res, abc[0], var);
    QStringList boxes;
    for (const N& x : res.Xs)
        boxes << shown(nelmora::trim_number(x.to_string()));
    const QString factored =
        d_sign < 0 ? QString() : shown(nelmora::to_multipliers(abc[0], res.Xs, var));
    working.set_result({abc[0], abc[1], abc[2], shown(var), boxes, factored});
    graph.set_result([abc, res = std::move(res), var] {
        return tarvexa::make_parabola(abc[0], abc[1], abc[2], res, var);
    });
    return d_sign;
}

// A pass's outcome: the sign of D it showed, or the failure's line in the window's words.
using Outcome = std::variant<int, QString>;

// An equation the field read: what the user typed wrong (a = 0) comes back as a value; the
// conditions deep in the arithmetic, which throw, are worded here from their kinds, with the
// field's text after them so that the diagnostic says which input failed.
template <class N>
Outcome solve_and_show(Ui_Widget& ui, GraphLink& graph, WorkingLink& working,
                       nelmora::NumberKind<N> kind, const std::vector<mpz_class>& abc,
                       const std::string& var, const QString& line) {
    auto read = nelmora::read_coefficients(abc[0], abc[1], abc[2], kind);
    if (const auto* failure = std::get_if<nelmora::InputFailure>(&read))
        return tarvexa::failure_text(*failure);
    const auto with_line = [&line](const QString& why) {
        return why + QStringLiteral(": ") + quoted(line.toStdString());
    };
    try {
        return show_and_keep(
            ui, graph, working,
            nelmora::discriminant(std::get<nelmora::Coefficients<N>>(read), nelmora::full_output),
            abc, var);
    } catch (const nelmora::ArithmeticError& e) {
        return with_line(tarvexa::failure_text(e));
    } catch (const nelmora::RangeError& e) {
        return with_line(tarvexa::failure_text(e));
    }
}

} // namespace

Widget::Widget(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui_Widget>()) {
    ui->setupUi(this);
    connect(ui->pushButton_calc, &QPushButton::clicked, this, &Widget::btn_click);
    ui->lineEdit_abc->setMaxLength(max_abc_length + 1);

    // Return or Enter anywhere in the window calculates, as a click on Calculate does: the
    // window is one form with one action, and the focus may rest on the check box or a result.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        connect(enter, &QShortcut::activated, this, &Widget::btn_click);
    }
    // Read-only boxes show no cursor, so the focus is drawn round them.
    for (QTextBrowser* box : {ui->textBrowser_d, ui->textBrowser_dsqrt, ui->textBrowser_x1,
                              ui->textBrowser_x2, ui->textBrowser_multipliers})
        tarvexa::show_focus(box);
    static const bool frames = (QAccessible::installFactory(window_as_frame), true);
    Q_UNUSED(frames);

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
    // Greying a result box that has the focus moves the focus on; a pass that shows the box
    // again gives it back, so that Enter in a box leaves the reader where it was.
    const QPointer<QWidget> focus = focusWidget();
    const auto give_focus_back = qScopeGuard([&focus] {
        if (focus && focus->isEnabled() && !focus->hasFocus())
            focus->setFocus();
    });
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
    ui->label_d0->setAccessibleDescription(QString());

    const QString line = ui->lineEdit_abc->text();
    const FieldValues field = read_field(line);
    if (!field.failure.isEmpty()) {
        report_failure(field.failure);
        return;
    }
    if (!field.variable.isEmpty())
        ui->lineEdit_var->setText(field.variable);
    if (field.fractions)
        ui->checkBox_frc->setChecked(true);
    const bool fractions = ui->checkBox_frc->isChecked();
    QString var = ui->lineEdit_var->text();
    if (var.isEmpty())
        var = QStringLiteral("x");
    show_fitted(ui->label_x1, var + QStringLiteral("\u2081 ="));
    show_fitted(ui->label_x2, var + QStringLiteral("\u2082 ="));
    // The boxes are named as their captions read.
    ui->textBrowser_x1->setAccessibleName(tr("Root %1").arg(var + QStringLiteral("\u2081")));
    ui->textBrowser_x2->setAccessibleName(tr("Root %1").arg(var + QStringLiteral("\u2082")));

    const std::string var_text = var.toStdString();
    Outcome outcome;
    try {
        outcome = fractions ? solve_and_show(*ui, graph, working, nelmora::kind::Frc, field.abc,
                                             var_text, line)
                            : solve_and_show(*ui, graph, working, nelmora::kind::Dec, field.abc,
                                             var_text, line);
    } catch (const std::bad_alloc&) {
        // Qt's containers throw it themselves; the program ends as wherever memory runs out.
        nelmora::exit_for_lack_of_memory();
    } catch (const std::exception&) {
        // A Qt slot must not let an exception through; the window stays as the failure left it.
        outcome = tarvexa::unexpected_failure_text();
    }
    if (const auto* failure = std::get_if<QString>(&outcome))
        report_failure(*failure);
    else
        announce(this, outcome_sentence(std::get<int>(outcome)));
}

void Widget::report_failure(const QString& line) {
    std::cerr << "tarvexa: " + line.toStdString() + '\n' << std::flush;
    graph.set_failure(line);
    working.set_failure(line);
    announce(this, line);
}
