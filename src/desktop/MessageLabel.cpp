#include "desktop/MessageLabel.h"

#include <QLabel>
#include <QMessageBox>

namespace voltaro {

QLabel* MessageLabel(const QMessageBox& box)
{
    return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

} // namespace voltaro
