#include "ClickableLabel.h"

#include <QMouseEvent>

namespace voltaro {

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A click counts only if the button is released over the label.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

} // namespace voltaro
