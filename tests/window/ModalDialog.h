#pragma once

// Runs something that shows real modal dialogs, looks at each dialog once it
// is on screen, then closes it. A watchdog closes a dialog that never shows
// up or does not close, so a fault fails the test instead of hanging it.

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

namespace voltaro::test {

// Returns how many dialogs were seen; inspect gets each while it is shown.
inline int InspectModalDialog(const std::function<void()>& open, const std::function<void(QWidget&)>& inspect)
{
    int seen = 0;
    QPointer<QWidget> handled;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog == handled || !QTest::qWaitForWindowExposed(dialog))
            return;
        handled = dialog;
        ++seen;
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
