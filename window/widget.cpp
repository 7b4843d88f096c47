// SPDX-License-Identifier: GPL-3.0-or-later
// The Calculate handler: reads a b c, solves in the chosen number kind and shows what the result
// carries, greying every widget that holds no current result.
#include "widget.h"

#include "ui_form.h"

#include "accessibility.h"
#include "box_trust.h"
#include "brief_text.h"
#include "digit_count.h"
#include "equation_reader.h"
#include "errors.h"
#include "factored_form.h"
#include "failure_text.h"
#include "field_hint.h"
#include "fit_text.h"
#include "frc.h"
#include "inequality.h"
#include "line_form.h"
#include "memory_exhaustion.h"
#include "number_text.h"
#include "parabola.h"
#include "pasted_text.h"
#include "solver.h"
#include "status_line.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QShortcut>
#include <algorithm>
#include <exception>
#include <gmpxx.h>
#include <initializer_list>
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

// Whether a text is a whole number as the window has always read it: digits, maybe signed.
bool is_whole_number(const std::string& text) {
    const std::size_t first_digit = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    bool digits_only = text.size() > first_digit;
    for (std::size_t i = first_digit; i < text.size() && digits_only; ++i)
        digits_only = text[i] >= '0' && text[i] <= '9';
    return digits_only;
}

// A whole number as the window has always read it, whatever kind solves it: "+5", "007" and
// "-0" are 5, 7 and 0. Any other text is left to the kinds' readers. GMP's own parser skips
// white space inside the digits and refuses '+', so the text is checked here first.
std::string as_read(std::string text) {
    if (!is_whole_number(text))
        return text;
    return mpz_class(text[0] == '+' ? text.substr(1) : text, 10).get_str();
}

// A fraction's text as the decimal kind reads it, to 28 digits: solving in decimals what was
// typed in fractions. Any other text is left as it is, to be read or refused as ever.
std::string as_decimal(const std::string& text) {
    if (text.find('/') == std::string::npos)
        return text;
    nelmora::InputProblem problem{};
    const std::optional<nelmora::Frc> f = nelmora::Frc::read(text, problem);
    if (!f)
        return text;
    const mpq_class v = f->value();
    return (nelmora::Dec::from_integer(v.get_num()) / nelmora::Dec::from_integer(v.get_den()))
        .to_string();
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

// The field's three numbers as texts of the number kinds, or, in the window's words, why it
// holds none.
struct FieldValues {
    std::vector<std::string> abc;
    QString failure;
    QString variable = {};  ///< a written equation's, for the Variable field
    bool fractions = false; ///< a fraction among them: solved in fractions, as the console does
    bool written = false;   ///< an equation as written, not a b c
    bool integers = false;  ///< a b c, all three whole numbers
    /// An inequality's relation to 0 ("x^2 < 4", "1 -5 6 < 0"); equals for an equation.
    nelmora::Relation relation = nelmora::Relation::equals;
};

// A written equation ("2x² − 3x = 5"), read by the solver's reader as the console reads it.
FieldValues read_written_equation(const QString& line) {
    auto read = nelmora::read_equation(line.toStdString());
    if (const auto* failure = std::get_if<nelmora::InputFailure>(&read))
        return {{}, tarvexa::failure_text(*failure)};
    auto& equation = std::get<nelmora::WrittenEquation>(read);
    return {{as_read(std::move(equation.a)), as_read(std::move(equation.b)),
             as_read(std::move(equation.c))},
            {},
            QString::fromStdString(equation.variable),
            equation.fractions,
            true,
            false,
            equation.relation};
}

FieldValues read_field(const QString& typed) {
    // The field holds one unit more than it accepts, so a paste it had to cut ends here.
    if (typed.size() > Widget::max_abc_length)
        return {{},
                Widget::tr("too long: more than %1 characters")
                    .arg(QString::number(Widget::max_abc_length))};
    // Pasted minus signs are read as '-' throughout, a's in the factored form included.
    const std::optional<std::string> ascii = nelmora::with_ascii_minus(typed.toStdString());
    const QString line = ascii ? QString::fromStdString(*ascii) : typed;
    FieldValues out;
    QStringList tokens = split_at_white_space(line);
    // The console's rule: written where the line holds '=' or a relation and its first three
    // values are not all numbers; a b c otherwise, and "1 -5 6 = 0" and "1 -5 6 < 0" are a b c
    // with their right side written out.
    std::vector<std::string> first;
    for (qsizetype i = 0; i < tokens.size() && i < 5; ++i)
        first.push_back(tokens[i].toStdString());
    const std::vector<std::string_view> views(first.begin(), first.end());
    if (nelmora::line_form(line.toStdString(), views) == nelmora::LineForm::written)
        return read_written_equation(line);
    out.relation = nelmora::right_side_relation(views);
    if (nelmora::right_side_values(views) != 0)
        tokens.remove(3, 2);
    if (tokens.isEmpty()) {
        out.failure = Widget::tr("expected three numbers a b c");
        return out;
    }
    if (tokens.size() != 3) {
        out.failure =
            Widget::tr("expected three numbers a b c: %1").arg(quoted(line.toStdString()));
        return out;
    }
    out.integers = true;
    for (const QString& token : tokens) {
        // Values listed with commas, "1, -5, 6": the comma after a number only separates.
        const std::string value(nelmora::without_ending_comma(token.toStdString()));
        out.abc.push_back(as_read(value));
        out.fractions = out.fractions || token.contains(QLatin1Char('/'));
        out.integers = out.integers && is_whole_number(value);
    }
    return out;
}

// What was read is said with each decimal whole, up to a 28-digit one and its zeros.
constexpr nelmora::Brevity read_back_brevity{40};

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

// What the status line says while the exact roots are still being worked out.
QString sign_sentence(int d_sign) {
    return d_sign < 0   ? Widget::tr("no real roots")
           : d_sign > 0 ? Widget::tr("two real roots")
                        : Widget::tr("one root");
}

QList<QTextBrowser*> result_boxes(Ui_Widget& ui) {
    return {ui.textBrowser_d, ui.textBrowser_dsqrt, ui.textBrowser_x1, ui.textBrowser_x2,
            ui.textBrowser_multipliers};
}

// Every result greyed and emptied, so that no box, caption or label shows what an earlier pass
// found beside what this one finds; the captions and the root boxes' names take this pass's
// variable, whatever the pass comes to.
void start_pass(Ui_Widget& ui, const QString& var) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui.label_d, ui.textBrowser_d, ui.label_d0, ui.label_dsqrt, ui.textBrowser_dsqrt,
             ui.label_x1, ui.textBrowser_x1, ui.label_x2, ui.textBrowser_x2,
             ui.textBrowser_multipliers})
        w->setEnabled(false);
    for (QTextBrowser* box : result_boxes(ui)) {
        show_fitted(box, QString());
        tarvexa::show_trust(box, {}); // the form's own description, without an earlier verdict
    }
    ui.label_d0->setText(QString());
    ui.label_d0->setAccessibleDescription(QString());
    tarvexa::show_fitted_caption(ui.label_x1, var, QStringLiteral("\u2081 ="));
    tarvexa::show_fitted_caption(ui.label_x2, var, QStringLiteral("\u2082 ="));
    // The boxes are named as their captions read, with the whole name.
    ui.textBrowser_x1->setAccessibleName(Widget::tr("Root %1").arg(var + QStringLiteral("\u2081")));
    ui.textBrowser_x2->setAccessibleName(Widget::tr("Root %1").arg(var + QStringLiteral("\u2082")));
}

void show_in(QTextBrowser* box, QLabel* caption, const QString& text) {
    box->setEnabled(true);
    if (caption)
        caption->setEnabled(true);
    show_fitted(box, text);
}

// Fills and enables exactly the widgets this pass has a value for; `a` is the leading
// coefficient's text for the factored form.
template <class N>
int show_result(Ui_Widget& ui, const nelmora::DiscrResult<N>& res, const std::string& a,
                const std::string& var) {
    show_in(ui.textBrowser_d, ui.label_d, shown(res.discr.to_string()));
    const int d_sign = res.discr.sign();
    ui.label_d0->setEnabled(true);
    show_sign(ui, d_sign);
    if (d_sign < 0)
        return d_sign;

    show_in(ui.textBrowser_dsqrt, ui.label_dsqrt,
            shown(nelmora::trim_number(res.Dsqrt->to_string())));
    show_in(ui.textBrowser_x1, ui.label_x1, shown(nelmora::trim_number(res.Xs[0].to_string())));
    if (d_sign > 0)
        show_in(ui.textBrowser_x2, ui.label_x2, shown(nelmora::trim_number(res.Xs[1].to_string())));
    show_in(ui.textBrowser_multipliers, nullptr, shown(nelmora::to_multipliers(a, res.Xs, var)));
    return d_sign;
}

// The coefficients as exact fractions, for the status line, the working and the graph.
struct Exact {
    mpq_class a, b, c;
};

// A pass that gave a result: the sign of D it showed, the equation it solved, exactly, and the
// boxes whose values are to be judged against the exact ones.
struct Solved {
    int d_sign;
    Exact exact;
    QList<tarvexa::JudgedBox> judged = {};
};

// A pass's outcome: what it solved, or the failure's line in the window's words.
using Outcome = std::variant<Solved, QString>;

// The digits a coefficient's exact value runs to, at most: 1e5 is 100000, 1.5e-3 is 15/10000.
std::size_t exact_digits(const nelmora::Dec& x) {
    const std::int64_t e = x.exponent();
    return static_cast<std::size_t>(nelmora::digit_count_bound(x.coefficient().get_mpz_t())) +
           static_cast<std::size_t>(e < 0 ? -e : e);
}

std::size_t exact_digits(const nelmora::Frc& x) {
    const mpq_class v = x.value();
    return static_cast<std::size_t>(std::max(nelmora::digit_count_bound(v.get_num_mpz_t()),
                                             nelmora::digit_count_bound(v.get_den_mpz_t())));
}

// Every equation the window answers is also worked out exactly, and shown to the digit in the
// fraction kind's boxes and in the working. A coefficient without an exact value is refused
// with the rest of what was typed wrong: an infinity or a NaN, which the decimal kind reads.
// So is one whose exact value runs to more digits than the field holds characters: a short
// "1e999999" would otherwise put a million digits into the boxes and the working, which Qt lays
// out for seconds, where a whole number typed in full is bounded by the field.
template <class N>
std::variant<Exact, QString> exact_coefficients(const nelmora::Coefficients<N>& k,
                                                const std::vector<std::string>& texts) {
    // Each coefficient in turn: the first thing typed wrong is the one said.
    const std::optional<std::size_t> special = nelmora::first_special(k);
    std::optional<mpq_class> values[3];
    const N* const numbers[3] = {&k.a, &k.b, &k.c};
    for (std::size_t i = 0; i < 3; ++i) {
        if (special == i)
            return Widget::tr("not a finite number: %1").arg(quoted(texts[i]));
        if (exact_digits(*numbers[i]) > std::size_t(Widget::max_abc_length))
            return Widget::tr("too many digits: %1 (more than %2)")
                .arg(quoted(texts[i]), QString::number(Widget::max_abc_length));
        values[i] = nelmora::exact_value(*numbers[i]);
        if (!values[i])
            return tarvexa::unexpected_failure_text();
    }
    return Exact{*std::move(values[0]), *std::move(values[1]), *std::move(values[2])};
}

// The graph keeps the coefficients, to draw from when it is open; the working keeps them too,
// and the roots and the factored form as the boxes show them. The factored form writes a as
// it was typed, as the console does; a whole number as the window has always read it.
mpq_class value_of(const nelmora::Dec& x) {
    return *nelmora::exact_value(x);
}

mpq_class value_of(const nelmora::Frc& x) {
    return x.value();
}

// The √D and root boxes this pass filled, with their values, exactly.
template <class N>
QList<tarvexa::JudgedBox> boxes_to_judge(Ui_Widget& ui, const nelmora::DiscrResult<N>& res) {
    using tarvexa::TrustedValue;
    QList<tarvexa::JudgedBox> boxes;
    if (!res.Dsqrt)
        return boxes;
    boxes.push_back({ui.textBrowser_dsqrt, TrustedValue::sqrt_discr, value_of(*res.Dsqrt)});
    if (!res.Xs.empty())
        boxes.push_back({ui.textBrowser_x1, TrustedValue::first_root, value_of(res.Xs[0])});
    if (res.Xs.size() > 1)
        boxes.push_back({ui.textBrowser_x2, TrustedValue::second_root, value_of(res.Xs[1])});
    return boxes;
}

template <class N>
Solved show_and_keep(Ui_Widget& ui, GraphLink& graph, WorkingLink& working,
                     const nelmora::Coefficients<N>& k, Exact exact, nelmora::DiscrResult<N> res,
                     const std::string& a, const std::string& var, nelmora::Relation relation) {
    const int d_sign = show_result(ui, res, a, var);
    QList<tarvexa::JudgedBox> judged = boxes_to_judge(ui, res);
    QStringList boxes;
    for (const N& x : res.Xs)
        boxes << shown(nelmora::trim_number(x.to_string()));
    const QString factored =
        d_sign < 0 ? QString() : shown(nelmora::to_multipliers(a, res.Xs, var));
    working.set_result({exact.a, exact.b, exact.c, shown(var), boxes, factored, relation});
    graph.set_result([k, var] { return tarvexa::make_parabola(k, var); });
    return {d_sign, std::move(exact), std::move(judged)};
}

// An equation the field read: what the user typed wrong (a = 0) comes back as a value; the
// conditions deep in the arithmetic, which throw, are worded here from their kinds, with the
// field's text after them so that the diagnostic says which input failed.
template <class N>
Outcome solve_and_show(Ui_Widget& ui, GraphLink& graph, WorkingLink& working,
                       nelmora::NumberKind<N> kind, const std::vector<std::string>& abc,
                       const std::string& var, const QString& line, nelmora::Relation relation) {
    auto read = nelmora::read_coefficients(abc[0], abc[1], abc[2], kind);
    if (const auto* failure = std::get_if<nelmora::InputFailure>(&read))
        return tarvexa::failure_text(
            nelmora::is_inequality(relation) ? nelmora::for_inequality(*failure) : *failure);
    const auto& k = std::get<nelmora::Coefficients<N>>(read);
    auto exact = exact_coefficients(k, abc);
    if (const auto* failure = std::get_if<QString>(&exact))
        return *failure;
    const auto with_line = [&line](const QString& why) {
        return why + QStringLiteral(": ") + quoted(line.toStdString());
    };
    try {
        return show_and_keep(ui, graph, working, k, std::get<Exact>(std::move(exact)),
                             nelmora::discriminant(k, nelmora::full_output), abc[0], var, relation);
    } catch (const nelmora::ArithmeticError& e) {
        return with_line(tarvexa::failure_text(e));
    } catch (const nelmora::RangeError& e) {
        return with_line(tarvexa::failure_text(e));
    }
}

// A result box offers what applies to read-only text: Copy, which copies the whole value when
// nothing is selected, and Select All. Qt's own menu, in Qt's own words and languages, with the
// link entry a text browser would add left out by the box's interaction flags.
void offer_copy(QTextBrowser* box) {
    // The keys copy as the menu does: a selection, else the whole value.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}) {
        auto* copy = new QShortcut(keys, box, nullptr, nullptr, Qt::WidgetShortcut);
        QObject::connect(copy, &QShortcut::activated, box, [box] {
            if (box->textCursor().hasSelection())
                box->copy();
            else if (!box->document()->isEmpty())
                QApplication::clipboard()->setText(box->toPlainText());
        });
    }
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(box, &QWidget::customContextMenuRequested, box, [box](const QPoint& at) {
        QMenu* menu = box->createStandardContextMenu(box->viewport()->mapTo(box, at));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (QAction* copy = menu->findChild<QAction*>(QStringLiteral("edit-copy"));
            copy && !box->textCursor().hasSelection()) {
            copy->disconnect();
            copy->setEnabled(!box->document()->isEmpty());
            QObject::connect(copy, &QAction::triggered, box,
                             [box] { QApplication::clipboard()->setText(box->toPlainText()); });
        }
        menu->popup(box->viewport()->mapToGlobal(at));
    });
}

} // namespace

Widget::Widget(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui_Widget>()) {
    tarvexa::install_accessibility(); // before the form asks for any view
    ui->setupUi(this);
    status = new tarvexa::StatusLine(ui->label_status);
    judge = new tarvexa::BoxJudge(this);
    judge->setObjectName(QStringLiteral("boxJudge"));
    connect(ui->pushButton_calc, &QPushButton::clicked, this, &Widget::btn_click);
    ui->lineEdit_abc->setMaxLength(max_abc_length + 1);
    tarvexa::keep_placeholder_in_sight(ui->lineEdit_abc);

    // Return or Enter anywhere in the window calculates, as a click on Calculate does: the
    // window is one form with one action, and the focus may rest on the check box or a result.
    // A button that has the focus is pressed by it, as Space presses it.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        connect(enter, &QShortcut::activated, this, [this] {
            if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
                button->click();
            else
                btn_click();
        });
    }
    // The box shows the kind of the numbers on screen; the user's tick or untick is a choice
    // that calculates again at once, and an untick with fractions in the field solves them in
    // decimals, until the field changes.
    connect(ui->checkBox_frc, &QCheckBox::clicked, this, [this](bool checked) {
        fractions_chosen = checked;
        fractions_declined = !checked;
        if (!ui->lineEdit_abc->text().trimmed().isEmpty())
            btn_click();
    });
    connect(ui->lineEdit_abc, &QLineEdit::textEdited, this, [this] { fractions_declined = false; });
    // A read-only box's caret is easily missed, so the focus is drawn round the box too.
    for (QTextBrowser* box : result_boxes(*ui)) {
        tarvexa::show_focus(box);
        offer_copy(box);
    }
    add_window_actions();
}

// The graph and the working open from their buttons, their shortcuts and the window
// background's context menu, which lists the window's actions. The shortcuts work in the
// graph's and the working's windows too, to bring either back from any of the three.
void Widget::add_window_actions() {
    const auto add = [this](const QString& text, QKeySequence keys, QPushButton* button,
                            const QString& tip, auto open) {
        auto* action = new QAction(text, this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::ApplicationShortcut);
        connect(action, &QAction::triggered, this, open);
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        button->setToolTip(tip.arg(keys.toString(QKeySequence::NativeText)));
        addAction(action);
    };
    add(tr("Graph"), QKeySequence(Qt::CTRL | Qt::Key_G), ui->pushButton_graph,
        tr("The parabola of the last Calculate in a window of its own (%1)"),
        [this] { graph.open(); });
    add(tr("Working"), QKeySequence(Qt::CTRL | Qt::Key_E), ui->pushButton_working,
        tr("How the last Calculate's equation is solved, exactly (%1)"),
        [this] { working.open(); });
    tarvexa::claim_shortcut_from_fields(this, QKeySequence(Qt::CTRL | Qt::Key_E));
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
    QString var = ui->lineEdit_var->text();
    if (var.isEmpty())
        var = QStringLiteral("x");
    start_pass(*ui, var);
    status->clear();
    judge->clear();

    const QString line = ui->lineEdit_abc->text();
    const FieldValues field = read_field(line);
    if (!field.failure.isEmpty()) {
        report_failure(field.failure);
        return;
    }
    if (!field.variable.isEmpty()) {
        ui->lineEdit_var->setText(field.variable);
        if (field.variable != var) {
            // The captions name the written equation's own variable.
            var = field.variable;
            start_pass(*ui, var);
        }
    }
    // A fraction typed solves in fractions, as the console does, unless the user unticked the
    // box for this field: then each fraction is read to 28 digits.
    const bool fractions = fractions_chosen || (field.fractions && !fractions_declined);
    ui->checkBox_frc->setChecked(fractions);
    const bool rounded = field.fractions && !fractions;
    std::vector<std::string> abc = field.abc;
    if (rounded)
        for (std::string& text : abc)
            text = as_decimal(text);
    const std::string var_text = var.toStdString();
    Outcome outcome;
    try {
        outcome = fractions ? solve_and_show(*ui, graph, working, nelmora::kind::Frc, abc, var_text,
                                             line, field.relation)
                            : solve_and_show(*ui, graph, working, nelmora::kind::Dec, abc, var_text,
                                             line, field.relation);
    } catch (const std::bad_alloc&) {
        // Qt's containers throw it themselves; the program ends as wherever memory runs out.
        nelmora::exit_for_lack_of_memory();
    } catch (const std::exception&) {
        // A Qt slot must not let an exception through; the window stays as the failure left it.
        outcome = tarvexa::unexpected_failure_text();
    }
    if (const auto* failure = std::get_if<QString>(&outcome)) {
        // A pass that failed half way leaves nothing of what it had shown.
        start_pass(*ui, var);
        report_failure(*failure);
        return;
    }
    const Solved& solved = std::get<Solved>(outcome);
    judge->judge(solved.exact.a, solved.exact.b, solved.exact.c, solved.judged,
                 ui->textBrowser_multipliers,
                 {var + QStringLiteral("\u2081"), var + QStringLiteral("\u2082")});
    // What was read is said first, where it is not three whole numbers as typed: a written
    // equation's coefficients, decimals and fractions are the equation as the working writes it.
    QString read_back;
    if (field.written || !field.integers)
        read_back = QString::fromStdString(
            nelmora::brief_equation_text(solved.exact.a, solved.exact.b, solved.exact.c, var_text,
                                         read_back_brevity, field.relation));
    if (rounded)
        read_back = tr("fractions read to 28 digits, %1").arg(read_back);
    status->show_roots(solved.exact.a, solved.exact.b, solved.exact.c, var,
                       sign_sentence(solved.d_sign), !fractions, field.relation, read_back);
}

void Widget::report_failure(const QString& line) {
    std::cerr << "tarvexa: " + line.toStdString() + '\n' << std::flush;
    graph.set_failure(line);
    working.set_failure(line);
    status->show_failure(line);
}
