#include "window/ClickableLabel.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPen>
#include <QStyleHints>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <utility>

namespace voltaro {

// Quick clicks in a row act once, as one click does: a double click, which
// many people give pictures and links out of habit (a touchpad's double tap is
// one), and a third click after it. A press within the double-click interval
// of the one before goes on with the row. Qt hands a double click over as a
// press, a release, a double-click event for the second press, and a release.
void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const quint64 interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        // A press stamped before the last one starts a row as well.
        if (!m_lastPress || event->timestamp() - *m_lastPress >= interval)
            m_rowActed = false;
        m_lastPress = event->timestamp();
    }
    QLabel::mousePressEvent(event);
}

// A double click's second press goes on with the row, whatever its time stamp.
void ClickableLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_lastPress = event->timestamp();
    // What QWidget's own handler does, but without mousePressEvent above.
    QLabel::mousePressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A click counts only if the button is released over the label, and once
    // in its row. The row has acted before the handler runs, which may hold a
    // dialog open meanwhile.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
        && !std::exchange(m_rowActed, true))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

// Enter, the keypad's Enter or Space, with no other modifier: once per press,
// as a held key's repeats are no new presses.
void ClickableLabel::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
        && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        if (!event->isAutoRepeat())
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
