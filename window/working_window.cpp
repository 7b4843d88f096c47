// SPDX-License-Identifier: GPL-3.0-or-later
// The working window and its link to the main window.
#include "working_window.h"

#include "failure_text.h"
#include "graph_link.h"
#include "memory_exhaustion.h"
#include "shortening.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <new>

namespace tarvexa {

namespace {

constexpr int initial_width = 620;
constexpr int initial_height = 560;
// The lowest the working is opened beside the main window rather than over it; it is never
// narrower than its lines, where the screen is wide enough.
constexpr int least_height = 200;
// A line longer than this is wider than any screen: it is not measured.
constexpr qsizetype longest_measured_line = 1000;
// The working reads better a little larger than the desktop's text.
constexpr qreal text_scale = 1.15;
// Characters of an equation kept in the window's accessible name; a huge equation is named by
// its two ends.
constexpr qsizetype longest_name_equation = 120;

// Lets a ShortcutOverride for its keys pass by the field it watches, so the shortcut fires.
class ShortcutClaim : public QObject {
public:
    ShortcutClaim(QObject* parent, const QKeySequence& keys) : QObject(parent), keys_(keys) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride &&
            QKeySequence(static_cast<QKeyEvent*>(event)->keyCombination()) == keys_) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QKeySequence keys_;
};

QString view_name(Method method) {
    switch (method) {
    case Method::formula:
        break;
    case Method::factoring:
        return QStringLiteral("workingFactoring");
    case Method::completing_square:
        return QStringLiteral("workingCompletingSquare");
    }
    return QStringLiteral("working");
}

QString method_tip(Method method) {
    switch (method) {
    case Method::formula:
        break;
    case Method::factoring:
        return WorkingWindow::tr("The equation factored and the roots read off the factors (%1)");
    case Method::completing_square:
        return WorkingWindow::tr("The square completed and its square root taken (%1)");
    }
    return WorkingWindow::tr("The roots from the discriminant by the quadratic formula (%1)");
}

} // namespace

WorkingWindow::WorkingWindow(QWidget* owner)
    : QWidget(owner, Qt::Window), tabs_(new QTabWidget(this)) {
    setObjectName(QStringLiteral("workingWindow"));
    setWindowTitle(tr("Tarvexa working"));
    resize(initial_width, initial_height);

    auto* text_action = new QAction(tr("Copy working as text"), this);
    text_action->setObjectName(QStringLiteral("copyText"));
    text_action->setShortcuts(QKeySequence::Copy);
    connect(text_action, &QAction::triggered, this, &WorkingWindow::copy_text);
    auto* latex_action = new QAction(tr("Copy working as LaTeX"), this);
    latex_action->setObjectName(QStringLiteral("copyLatex"));
    latex_action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    connect(latex_action, &QAction::triggered, this, &WorkingWindow::copy_latex);
    // Shortcuts wherever the focus is in the window, the text included: a read-only text
    // leaves Ctrl+C to the window, which copies its selection where it has one.
    addAction(text_action);
    addAction(latex_action);

    tabs_->setObjectName(QStringLiteral("workingMethods"));
    tabs_->setDocumentMode(true);
    for (const Method method : all_methods) {
        auto* view = new QPlainTextEdit(tabs_);
        views_[static_cast<std::size_t>(method)] = view;
        view->setObjectName(view_name(method));
        view->setReadOnly(true);
        view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // A number of thousands of digits has no word boundary to wrap at.
        view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        QFont font = view->font();
        font.setPointSizeF(font.pointSizeF() * text_scale);
        view->setFont(font);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view, text_action, latex_action](const QPoint& at) {
                    QMenu* menu = view->createStandardContextMenu(at);
                    menu->setAttribute(Qt::WA_DeleteOnClose);
                    menu->addSeparator();
                    text_action->setEnabled(!plain_text().isEmpty());
                    latex_action->setEnabled(!plain_text().isEmpty());
                    menu->addAction(text_action);
                    menu->addAction(latex_action);
                    connect(menu, &QObject::destroyed, this, [text_action, latex_action] {
                        text_action->setEnabled(true);
                        latex_action->setEnabled(true);
                    });
                    menu->popup(view->viewport()->mapToGlobal(at));
                });
        const int index = tabs_->addTab(view, method_name(method));
        // Alt+1, Alt+2, Alt+3 choose the tabs, as in a browser; Ctrl+Tab and Ctrl+PgDown step
        // through them.
        const QKeySequence keys(Qt::ALT | Qt::Key(Qt::Key_1 + index));
        tabs_->setTabToolTip(index,
                             method_tip(method).arg(keys.toString(QKeySequence::NativeText)));
        auto* choose = new QShortcut(keys, this);
        connect(choose, &QShortcut::activated, this, [this, method] { set_method(method); });
    }

    // Ctrl+PgDown and Ctrl+Tab step to the next tab, Ctrl+PgUp and Ctrl+Shift+Tab back, wherever
    // the focus is; the text would take the page keys for itself.
    const auto step = [this](int by) {
        const int n = tabs_->count();
        tabs_->setCurrentIndex((tabs_->currentIndex() + by + n) % n);
    };
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_PageDown), QKeySequence(Qt::CTRL | Qt::Key_Tab)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [step] { step(1); });
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_PageUp),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [step] { step(-1); });

    const auto button = [this](const QString& name, const QString& text, const QString& tip,
                               QAction* action) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        connect(b, &QPushButton::clicked, action, &QAction::trigger);
        return b;
    };
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(
        button(QStringLiteral("copyTextButton"), tr("Copy as text"),
               tr("Copies the method on screen as plain text (%1 with nothing "
                  "selected)")
                   .arg(QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText)),
               text_action));
    buttons->addWidget(button(QStringLiteral("copyLatexButton"), tr("Copy as LaTeX"),
                              tr("Copies the method on screen as LaTeX for an A4 page (%1)")
                                  .arg(latex_action->shortcut().toString(QKeySequence::NativeText)),
                              latex_action));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);
    // The window opens with the focus in the text, where a reader reads its lines one by one;
    // Shift+Tab reaches the tabs.
    views_.front()->setFocus();

    // Ctrl+W (the platform's Close keys, all of them) and Escape close the window.
    auto* close_keys = new QShortcut(QKeySequence::Close, this);
    connect(close_keys, &QShortcut::activated, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

Method WorkingWindow::method() const {
    return all_methods[std::clamp(tabs_->currentIndex(), 0, int(std::size(all_methods)) - 1)];
}

void WorkingWindow::set_method(Method method) {
    tabs_->setCurrentIndex(static_cast<int>(method));
}

QString WorkingWindow::plain_text(Method method) const {
    return plain_[static_cast<std::size_t>(method)];
}

QString WorkingWindow::latex(Method method) const {
    return shown_input_ && !plain_text(method).isEmpty() ? working_latex(*shown_input_, method)
                                                         : QString();
}

void WorkingWindow::copy_text() {
    QPlainTextEdit* view = views_[static_cast<std::size_t>(method())];
    if (view->textCursor().hasSelection())
        view->copy();
    else if (!plain_text().isEmpty())
        QApplication::clipboard()->setText(plain_text());
}

void WorkingWindow::copy_latex() {
    if (const QString text = latex(); !text.isEmpty())
        QApplication::clipboard()->setText(text);
}

int WorkingWindow::width_for_lines(int most) const {
    const QPlainTextEdit* view = views_.front();
    const QFontMetrics metrics(view->font());
    int widest = 0;
    for (const QPlainTextEdit* v : views_)
        for (const QString& line : v->toPlainText().split(QLatin1Char('\n'))) {
            if (line.size() > longest_measured_line)
                return most;
            widest = std::max(widest, metrics.horizontalAdvance(line));
        }
    // The text's margins, the view's frame, a scroll bar and the window's own margins.
    const int margins = 2 * int(view->document()->documentMargin()) + 2 * view->frameWidth() +
                        view->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                        layout()->contentsMargins().left() + layout()->contentsMargins().right() +
                        metrics.averageCharWidth();
    return std::min(most, widest + margins);
}

void WorkingWindow::show_working(const WorkingInput& in) {
    const QString equation = elide_middle(written_equation(in.a, in.b, in.c, in.var, in.relation),
                                          longest_name_equation);
    shown_input_ = in;
    for (const Method method : all_methods) {
        QString& plain = plain_[static_cast<std::size_t>(method)];
        try {
            plain = working_text(in, method);
        } catch (const std::bad_alloc&) {
            nelmora::exit_for_lack_of_memory(); // thrown by Qt's containers themselves
        } catch (const std::exception&) {
            // Nothing a user types reaches here (a = 0 is answered before a working is asked
            // for), and the exact arithmetic raises no condition; should anything still fail,
            // the method says so in one line rather than show half a working.
            plain.clear();
            show_text(method, unexpected_failure_text(), tr("Working, empty"));
            continue;
        }
        show_text(method, plain, tr("%1, working for %2").arg(method_name(method), equation));
    }
    setAccessibleName(tr("Working for %1").arg(equation));
}

void WorkingWindow::show_reason(const QString& line) {
    shown_input_.reset();
    for (const Method method : all_methods) {
        plain_[static_cast<std::size_t>(method)].clear();
        show_text(method, line, tr("Working, empty"));
    }
    setAccessibleName(tr("Working, empty"));
}

void WorkingWindow::show_text(Method method, const QString& full, const QString& name) {
    bool shortened = false;
    QString text = long_numbers_shortened(full, &shortened);
    if (shortened)
        text = tr("Numbers of more than %1 digits are shortened here to their first and last %2 "
                  "digits; the copies hold them whole.")
                   .arg(2 * kept_digits)
                   .arg(kept_digits) +
               QStringLiteral("\n\n") + text;
    QPlainTextEdit* view = views_[static_cast<std::size_t>(method)];
    view->setPlainText(text);
    view->setAccessibleName(name);
    // The text itself reaches a screen reader through the view; the description says it again
    // with √ and ± in words, which a reader might pass over.
    view->setAccessibleDescription(spoken_working(text));
}

void claim_shortcut_from_fields(QWidget* window, const QKeySequence& keys) {
    auto* claim = new ShortcutClaim(window, keys);
    for (QLineEdit* field : window->findChildren<QLineEdit*>())
        field->installEventFilter(claim);
}

void WorkingLink::open() {
    const bool first = !window_;
    if (first)
        window_ = new WorkingWindow(owner_);
    // The text first, so that the window opens as wide as its lines.
    shown_ = false;
    refresh(true);
    const QScreen* screen = owner_->screen();
    const int most = screen ? screen->availableGeometry().width() : initial_width;
    const int width = std::max(window_->width_for_lines(most), first ? initial_width : 0);
    if (first)
        open_beside(owner_, window_, QSize(width, initial_height), QSize(width, least_height));
    else if (window_->width() < width)
        window_->resize(width, window_->height());
    bring_up(window_);
}

void WorkingLink::set_result(WorkingInput in) {
    input_ = std::move(in);
    failure_.clear();
    shown_ = false;
    refresh();
}

void WorkingLink::set_failure(const QString& line) {
    input_.reset();
    failure_ = line;
    shown_ = false;
    refresh();
}

void WorkingLink::refresh(bool opening) {
    if (!window_ || (!opening && !window_->isVisible()) || shown_)
        return;
    shown_ = true;
    if (input_)
        window_->show_working(*input_);
    else if (!failure_.isEmpty())
        window_->show_reason(failure_);
    else
        window_->show_reason(
            WorkingWindow::tr("Nothing to work out yet: type a b c and press Calculate"));
}

} // namespace tarvexa
