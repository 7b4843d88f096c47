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
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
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

} // namespace

WorkingWindow::WorkingWindow(QWidget* owner)
    : QWidget(owner, Qt::Window), view_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("workingWindow"));
    setWindowTitle(tr("Tarvexa working"));
    resize(initial_width, initial_height);

    view_->setObjectName(QStringLiteral("working"));
    view_->setReadOnly(true);
    view_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A number of thousands of digits has no word boundary to wrap at.
    view_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QFont font = view_->font();
    font.setPointSizeF(font.pointSizeF() * text_scale);
    view_->setFont(font);

    auto* copy_text = new QAction(tr("Copy working as text"), this);
    copy_text->setObjectName(QStringLiteral("copyText"));
    connect(copy_text, &QAction::triggered, this,
            [this] { QApplication::clipboard()->setText(plain_); });
    auto* copy_latex = new QAction(tr("Copy working as LaTeX"), this);
    copy_latex->setObjectName(QStringLiteral("copyLatex"));
    connect(copy_latex, &QAction::triggered, this,
            [this] { QApplication::clipboard()->setText(latex()); });
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this,
            [this, copy_text, copy_latex](const QPoint& at) {
                QMenu* menu = view_->createStandardContextMenu(at);
                menu->setAttribute(Qt::WA_DeleteOnClose);
                menu->addSeparator();
                copy_text->setEnabled(!plain_.isEmpty());
                copy_latex->setEnabled(shown_input_.has_value());
                menu->addAction(copy_text);
                menu->addAction(copy_latex);
                menu->popup(view_->viewport()->mapToGlobal(at));
            });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_);

    // Ctrl+W (the platform's Close keys, all of them) and Escape close the window.
    auto* close_keys = new QShortcut(QKeySequence::Close, this);
    connect(close_keys, &QShortcut::activated, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

int WorkingWindow::width_for_lines(int most) const {
    const QFontMetrics metrics(view_->font());
    int widest = 0;
    for (const QString& line : view_->toPlainText().split(QLatin1Char('\n'))) {
        if (line.size() > longest_measured_line)
            return most;
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    // The text's margins, the view's frame, a scroll bar and the window's own margins.
    const int margins = 2 * int(view_->document()->documentMargin()) + 2 * view_->frameWidth() +
                        view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                        layout()->contentsMargins().left() + layout()->contentsMargins().right() +
                        metrics.averageCharWidth();
    return std::min(most, widest + margins);
}

void WorkingWindow::show_working(const WorkingInput& in) {
    try {
        plain_ = working_text(in);
    } catch (const std::bad_alloc&) {
        nelmora::exit_for_lack_of_memory(); // thrown by Qt's containers themselves
    } catch (const std::exception&) {
        // Nothing a user types reaches here (a = 0 is answered before a working is asked
        // for), and the exact arithmetic raises no condition; should anything still fail, the
        // working says so in one line rather than show half a working.
        show_reason(unexpected_failure_text());
        return;
    }
    shown_input_ = in;
    show_text(plain_, tr("Working for %1")
                          .arg(elide_middle(written_equation(in.a, in.b, in.c, in.var),
                                            longest_name_equation)));
}

void WorkingWindow::show_reason(const QString& line) {
    plain_.clear();
    shown_input_.reset();
    show_text(line, tr("Working, empty"));
}

QString WorkingWindow::latex() const {
    return shown_input_ ? working_latex(*shown_input_) : QString();
}

void WorkingWindow::show_text(const QString& full, const QString& name) {
    bool shortened = false;
    QString text = long_numbers_shortened(full, &shortened);
    if (shortened)
        text = tr("Numbers of more than %1 digits are shortened here to their first and last %2 "
                  "digits; the copies in the context menu hold them whole.")
                   .arg(2 * kept_digits)
                   .arg(kept_digits) +
               QStringLiteral("\n\n") + text;
    view_->setPlainText(text);
    setAccessibleName(name);
    view_->setAccessibleName(name);
    // The text itself reaches a screen reader through the view; the description says it again
    // with √ and ± in words, which a reader might pass over.
    view_->setAccessibleDescription(spoken_working(text));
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
