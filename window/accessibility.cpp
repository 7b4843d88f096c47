// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's accessible views. Objects are recognised by the names the form gives them,
// which they carry from the moment they are made, before anything can ask for their view.
#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <array>

namespace tarvexa {

namespace {

constexpr std::array<const char*, 5> result_box_names = {"textBrowser_d", "textBrowser_dsqrt",
                                                         "textBrowser_x1", "textBrowser_x2",
                                                         "textBrowser_multipliers"};

// Qt shows a read-only text browser to a screen reader as static text, a label, of which Orca
// reads the name alone: "Root x₁, label", never the root. As read-only text it is read with its
// value: the name, then the line at the caret; and a line is the whole value, however the box
// breaks it over its lines on screen.
class ResultBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ResultBoxAccessible(QTextEdit* box)
        : QAccessibleWidget(box, QAccessible::EditableText), box_(box) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.selectableText = true;
        s.multiLine = true;
        return s;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return box_->toPlainText();
        return QAccessibleWidget::text(t);
    }

    // The text, as the document holds it: the whole value, without the continuation marks
    // painted at the ends of broken lines.
    QString text(int start, int end) const override {
        return box_->toPlainText().mid(start, end - start);
    }
    int characterCount() const override { return int(box_->toPlainText().size()); }
    int cursorPosition() const override { return box_->textCursor().position(); }
    void setCursorPosition(int position) override {
        QTextCursor c = box_->textCursor();
        c.setPosition(clamped(position));
        box_->setTextCursor(c);
    }

    int selectionCount() const override { return box_->textCursor().hasSelection() ? 1 : 0; }
    void selection(int index, int* start, int* end) const override {
        const QTextCursor c = box_->textCursor();
        *start = index == 0 && c.hasSelection() ? c.selectionStart() : 0;
        *end = index == 0 && c.hasSelection() ? c.selectionEnd() : 0;
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override {
        QTextCursor c = box_->textCursor();
        c.clearSelection();
        box_->setTextCursor(c);
    }
    void setSelection(int, int start, int end) override {
        QTextCursor c = box_->textCursor();
        c.setPosition(clamped(start));
        c.setPosition(clamped(end), QTextCursor::KeepAnchor);
        box_->setTextCursor(c);
    }

    QRect characterRect(int offset) const override {
        QTextCursor at(box_->document());
        at.setPosition(clamped(offset));
        QRect r = box_->cursorRect(at);
        if (at.movePosition(QTextCursor::NextCharacter)) {
            const QRect next = box_->cursorRect(at);
            if (next.top() == r.top())
                r.setRight(std::max(r.left(), next.left() - 1));
        }
        return QRect(box_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return box_->cursorForPosition(box_->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int start, int) override {
        QTextCursor at(box_->document());
        at.setPosition(clamped(start));
        const QRect r = box_->cursorRect(at);
        const QRect view = box_->viewport()->rect();
        QScrollBar* bar = box_->verticalScrollBar();
        if (r.top() < view.top())
            bar->setValue(bar->value() + r.top() - view.top());
        else if (r.bottom() > view.bottom())
            bar->setValue(bar->value() + r.bottom() - view.bottom());
    }
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }

    QTextEdit* box_;
};

// To a screen reader the status line is a notification, which Orca speaks whenever it is shown
// anew; inside a status bar it is spoken without its role's name. Its name is the whole line,
// and it has no description, which would say it again (a description falls back to the
// tooltip, which holds the line too).
class StatusAccessible : public QAccessibleWidget {
public:
    explicit StatusAccessible(QWidget* label)
        : QAccessibleWidget(label, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description)
            return {};
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* window_views(const QString& class_name, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    const QString name = object->objectName();
    // Qt exposes a plain QWidget as a client area, "filler" to a screen reader, even when it is
    // a top-level window; the calculator's window is a frame, as every application window is.
    if (class_name == QLatin1String("Widget") && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (class_name == QLatin1String("QWidget") && name == QLatin1String("widget_status"))
        return new QAccessibleWidget(widget, QAccessible::StatusBar);
    if (class_name == QLatin1String("QLabel") && name == QLatin1String("label_status"))
        return new StatusAccessible(widget);
    const auto is_name = [&name](const char* n) { return name == QLatin1String(n); };
    if (class_name == QLatin1String("QTextBrowser") &&
        std::any_of(result_box_names.begin(), result_box_names.end(), is_name))
        return new ResultBoxAccessible(static_cast<QTextEdit*>(widget));
    return nullptr;
}

} // namespace

void install_accessibility() {
    static const bool installed = (QAccessible::installFactory(window_views), true);
    Q_UNUSED(installed);
}

void announce_shown(QWidget* notification) {
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace tarvexa
