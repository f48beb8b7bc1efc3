#include "desktop/accessible/FocusChangeQuieter.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

namespace voltaro {

namespace {

// Qt's handler is a plain function, so what it needs to know lives here.
bool quiet = false;
QAccessible::UpdateHandler previousHandler = nullptr;

// A selector's line edit shares the selector's focus.
bool LostTheFocus(const QLineEdit* line)
{
    QWidget* focus = QApplication::focusWidget();
    return line != focus && !(focus && focus->isAncestorOf(line));
}

void End()
{
    if (!quiet)
        return;
    quiet = false;
    QAccessible::installUpdateHandler(previousHandler);
}

void Update(QAccessibleEvent* event)
{
    const QAccessible::Event type = event->type();
    const auto* line = qobject_cast<QLineEdit*>(event->object());
    if (type == QAccessible::TextSelectionChanged && line && LostTheFocus(line))
        return;
    const QAccessible::UpdateHandler previous = previousHandler;
    if (type == QAccessible::Focus)
        End();
    if (previous) {
        previous(event);
        return;
    }
    // Qt's own way on, through the platform bridge. A table's model change
    // stays behind: Qt has applied it to the table already, and would apply
    // it twice; the bridge finds out as it reads the table anew.
    if (type == QAccessible::TableModelChanged)
        return;
    const QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
}

void Begin()
{
    if (quiet)
        return;
    quiet = true;
    previousHandler = QAccessible::installUpdateHandler(&Update);
    // A focus change that sends no focus event (menus do not) ends here.
    QTimer::singleShot(0, qApp, &End);
}

} // namespace

bool FocusChangeQuieter::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && watched->isWidgetType()
        && QAccessible::isActive())
        Begin();
    return false;
}

} // namespace voltaro
