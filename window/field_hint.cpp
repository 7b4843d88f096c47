// SPDX-License-Identifier: GPL-3.0-or-later
#include "field_hint.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace tarvexa {

namespace {

// Paints the placeholder over the field after the field has painted itself, as Qt paints it
// when the field has no focus: centred in the contents, in the palette's placeholder colour.
class PlaceholderPainter : public QObject {
public:
    explicit PlaceholderPainter(QLineEdit* field) : QObject(field), field_(field) {
        field->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != field_ || event->type() != QEvent::Paint || painting_)
            return false;
        painting_ = true;
        field_->event(event);
        painting_ = false;
        if (field_->hasFocus() && field_->text().isEmpty() && !field_->placeholderText().isEmpty())
            paint_placeholder();
        return true;
    }

private:
    void paint_placeholder() {
        QStyleOptionFrame option;
        option.initFrom(field_);
        option.lineWidth =
            field_->hasFrame()
                ? field_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field_)
                : 0;
        const QRect contents =
            field_->style()->subElementRect(QStyle::SE_LineEditContents, &option, field_);
        const QMargins margins = field_->textMargins();
        QPainter painter(field_);
        painter.setFont(field_->font());
        painter.setPen(field_->palette().color(QPalette::PlaceholderText));
        painter.drawText(contents.marginsRemoved(margins), Qt::AlignCenter,
                         field_->placeholderText());
    }

    QLineEdit* field_;
    bool painting_ = false;
};

} // namespace

void keep_placeholder_in_sight(QLineEdit* field) {
    new PlaceholderPainter(field);
}

} // namespace tarvexa
