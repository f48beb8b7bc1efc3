#include "desktop/Desktop.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace voltaro {

void SystemDesktop::openUrl(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

QString SystemDesktop::findProgram(const QString& name) const
{
    return QStandardPaths::findExecutable(name);
}

bool SystemDesktop::startDetached(const QString& path)
{
    return QProcess::startDetached(path, {});
}

} // namespace voltaro
