#pragma once

// Runs something that shows a real modal dialog, looks at the dialog once it
// is on screen, then closes it. A watchdog closes a dialog that never shows
// up or does not close, so a fault fails the test instead of hanging it.

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>

namespace voltaro::test {

// Returns whether a dialog was seen; inspect gets it while it is shown.
inline bool InspectModalDialog(const std::function<void()>& open, const std::function<void(QWidget&)>& inspect)
{
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (seen || !dialog || !QTest::qWaitForWindowExposed(dialog))
            return;
        seen = true;
        poll.stop();
        inspect(*dialog);
        dialog->close();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    poll.start();
    watchdog.start(10000);
    open();
    return seen;
}

} // namespace voltaro::test
