#include "desktop/Accessibility.h"

#include "desktop/accessible/FocusChangeQuieter.h"
#include "desktop/accessible/Interfaces.h"

#include <QAccessibleWidget>
#include <QApplication>

namespace voltaro {

namespace {

// A notification, which a screen reader speaks as it appears; as the plain
// widget Qt takes it for, it would go unheard.
class AnnouncementAccessible : public QAccessibleWidget {
public:
    explicit AnnouncementAccessible(QWidget* notice) : QAccessibleWidget(notice, QAccessible::Notification) {}
};

QAccessibleInterface* AnnouncementInterface(QObject* object)
{
    auto* announcement = qobject_cast<Announcement*>(object);
    return announcement ? new AnnouncementAccessible(announcement) : nullptr;
}

// Qt asks for an object's interface once for each class it derives from, most
// derived first, until an answer comes. Ours are chosen by the object's type,
// at the first question; the others are left to Qt.
QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    for (const auto interfaceOf : {SelectorInterface, FieldInterface, PageStackInterface, MenuBarEntryInterface,
                                   MessageBoxInterface, AnnouncementInterface, TabPageInterface})
        if (QAccessibleInterface* accessible = interfaceOf(object))
            return accessible;
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        qApp->installEventFilter(new FocusChangeQuieter(qApp));
        return true;
    }();
    Q_UNUSED(installed);
}

Announcement::Announcement(QWidget* parent) : QWidget(parent)
{
    InstallAccessibleInterfaces();
    setFixedSize(0, 0);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void Announcement::announce(const QString& text)
{
    if (!QAccessible::isActive())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt's own announcement, spoken after what the reader is saying (the field
    // the focus moved to).
    QAccessibleAnnouncementEvent event(window(), text);
    QAccessible::updateAccessibility(&event);
#else
    // Qt has no announcement yet (QTBUG-75003, answered in Qt 6.8). The
    // notification appears anew for each text: a screen reader speaks a
    // notification when it appears, not when its name changes.
    hide();
    setAccessibleName(text);
    show();
#endif
}

} // namespace voltaro
