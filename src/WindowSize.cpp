#include "WindowSize.h"

#include <QWidget>
#include <QWindow>

#ifdef Q_OS_LINUX
#include "linux/Wayland.h"
#endif

namespace voltaro {

void KeepNormalState(QWidget& window)
{
    window.winId(); // the native window, whose state is watched
    QWindow* handle = window.windowHandle();
    QObject::connect(handle, &QWindow::windowStateChanged, &window, [handle](Qt::WindowState state) {
        if (state != Qt::WindowMaximized && state != Qt::WindowFullScreen)
            return;
#ifdef Q_OS_LINUX
        WithdrawFromCompositor(*handle, state);
#endif
        handle->setWindowStates(Qt::WindowNoState);
    });
}

} // namespace voltaro
