#include "window/ClickableLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPen>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace voltaro {

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A click counts only if the button is released over the label.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void ClickableLabel::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (event->modifiers() == Qt::NoModifier
        && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

// A label shows no focus by itself; one reached with Tab must.
void ClickableLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    if (const QPixmap picture = pixmap(); !picture.isNull()) {
        // A style's thin focus line is lost on a picture's colours; a frame
        // in the highlight colour is not.
        const QRect shown = QStyle::alignedRect(layoutDirection(), alignment(),
                                                picture.deviceIndependentSize().toSize(), contentsRect());
        painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
        painter.drawRect(shown.adjusted(1, 1, -2, -2));
        return;
    }
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = contentsRect();
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

} // namespace voltaro
