#include "desktop/Desktop.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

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
    QProcess process;
    process.setProgram(path);
#ifdef Q_OS_WIN
    // As a normal window, as the shell opens a program it is asked to open;
    // without a show mode, Windows leaves the window to the program's default.
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* arguments) {
        arguments->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        arguments->startupInfo->wShowWindow = SW_SHOWNORMAL;
    });
#endif
    return process.startDetached();
}

} // namespace voltaro
