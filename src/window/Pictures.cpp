#include "window/Pictures.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>

#include <cmath>

namespace voltaro {

// The pictures are our own and their formats known by their names, so the
// reader is told the format: no image plugin is asked whether it knows the
// file, and only the JPEG reader is ever loaded, for the banner alone. (Qt
// before 6.9 loads every plugin otherwise, QTBUG-129330.)
QPixmap ReadPicture(const QString& path)
{
    const bool jpeg = path.endsWith(QLatin1String(".jpg"));
    QImageReader reader(path, jpeg ? QByteArrayLiteral("jpeg") : QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon Picture(const QString& name)
{
    const QString path = QStringLiteral(":/") + name;
    QIcon icon;
    icon.addPixmap(ReadPicture(path));
    // The sharp variant "name@Nx.ext" for a high-density screen, looked up
    // as QIcon does when given the file name, through the same QtGui export,
    // which Qt does not document (there in Qt 6.4.2 and 6.8.2).
    if (qApp) {
        const QString sharp = qt_findAtNxFile(path, std::ceil(qApp->devicePixelRatio()));
        if (sharp != path)
            icon.addPixmap(ReadPicture(sharp));
    }
    return icon;
}

void ShowPicture(QLabel& label, const QString& name, QSize size)
{
    label.setPixmap(Picture(name).pixmap(size, label.devicePixelRatioF()));
}

} // namespace voltaro
