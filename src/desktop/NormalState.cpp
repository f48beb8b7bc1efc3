#include "desktop/NormalState.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#ifdef Q_OS_LINUX
#include "desktop/linux/Wayland.h"
#endif

namespace voltaro {

namespace {

// Watches the window's platform window once it is shown. Not made earlier with
// winId(): that marks the window native, and Qt then makes every other child of
// its parent native too. A dialog's parent is the main window, whose central
// widget and menu bar would become windows of their own: on Wayland subsurfaces,
// which the compositor does not redraw when a page changes below them.
class NormalStateKeeper : public QObject {
public:
    explicit NormalStateKeeper(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            watch(static_cast<QWidget*>(watched)->windowHandle());
        return false;
    }

private:
    void watch(QWindow* handle)
    {
        if (!handle || handle == m_watched)
            return;
        m_watched = handle;
        connect(handle, &QWindow::windowStateChanged, this, [handle](Qt::WindowState state) {
            if (state != Qt::WindowMaximized && state != Qt::WindowFullScreen)
                return;
#ifdef Q_OS_LINUX
            WithdrawFromCompositor(*handle, state);
#endif
            handle->setWindowStates(Qt::WindowNoState);
        });
    }

    QPointer<QWindow> m_watched;
};

} // namespace

void KeepNormalState(QWidget& window)
{
    new NormalStateKeeper(window);
}

} // namespace voltaro
