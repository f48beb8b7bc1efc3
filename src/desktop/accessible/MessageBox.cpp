#include "desktop/accessible/Interfaces.h"

#include "desktop/MessageLabel.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QMessageBox>

namespace voltaro {

namespace {

// Qt's message box interface gives the box's text as its value (since
// QTBUG-101585); ours gives what its label says aloud, which may leave out
// marks meant for the eye.
class MessageAccessible : public QAccessibleWidget {
public:
    explicit MessageAccessible(QMessageBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override
    {
        auto* box = static_cast<QMessageBox*>(widget());
        if (t == QAccessible::Value) {
            const QLabel* label = MessageLabel(*box);
            return label && !label->accessibleName().isEmpty() ? label->accessibleName() : box->text();
        }
        if (t == QAccessible::Help)
            return box->informativeText();
        return QAccessibleWidget::text(t);
    }
};

} // namespace

QAccessibleInterface* MessageBoxInterface(QObject* object)
{
    auto* box = qobject_cast<QMessageBox*>(object);
    return box ? new MessageAccessible(box) : nullptr;
}

} // namespace voltaro
