#include "Pictures.h"

#include <QLabel>

namespace voltaro {

QIcon Picture(const QString& name)
{
    // QIcon picks up "name@2x.ext" beside the file by itself.
    return QIcon(QStringLiteral(":/") + name);
}

void ShowPicture(QLabel& label, const QString& name, QSize size)
{
    label.setPixmap(Picture(name).pixmap(size, label.devicePixelRatioF()));
}

} // namespace voltaro
